// The adapters behind the update check and the release-age reminder: text
// files, file times, the locale's number format and the program's name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/win32/toolkit/wide_text.h"
#include "platform/win32/services/win32_file_times.h"
#include "platform/win32/services/win32_locale_format.h"
#include "platform/win32/services/win32_program_file.h"
#include "platform/win32/services/win32_text_files.h"
#include "platform/win32/toolkit/windows_api.h"

namespace hoplark::platform::win32 {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder. It is cleared before as well as after, so files left by a run
// that broke off cannot affect the next. The folder name is fixed, so tests using it must not run
// at the same time.
class TempFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / L"hoplark-adapter-test";
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string path(const wchar_t* name) const { return Narrow((folder_ / name).wstring()); }
  // Binary mode keeps line ends as they are on disk. A file that cannot be opened reads as the
  // empty text.
  static std::string read(const std::string& file) {
    std::ifstream stream(fs::path(Widen(file)), std::ios::binary);
    std::ostringstream content;
    content << stream.rdbuf();
    return content.str();
  }

  fs::path folder_;
};

using Win32TextFilesTest = TempFolder;
using Win32FileTimesTest = TempFolder;

TEST_F(Win32TextFilesTest, WritesTheTextWholeAndReplacesAnOlderFile) {
  Win32TextFiles files;
  const std::string file = path(L"probe.tmp");
  // The longer text goes first: 36 characters, then 19. If the second write did not cut the file,
  // the last 17 characters of the first would still be there.
  ASSERT_TRUE(files.writeText(file, "a much longer text than the next one"));
  ASSERT_TRUE(files.writeText(file, "2026-12-15 10:30:00"));
  EXPECT_EQ(read(file), "2026-12-15 10:30:00");
  EXPECT_FALSE(files.writeText(path(L"missing\\probe.tmp"), "x")) << "a folder that is not there";
}

TEST_F(Win32FileTimesTest, ReadsTheLastWriteTimeInLocalTime) {
  const std::string file = path(L"program.exe");
  Win32TextFiles().writeText(file, "x");
  // Mid-winter and mid-summer: each date with its own zone offset.
  for (const SYSTEMTIME local : {SYSTEMTIME{2025, 1, 0, 15, 23, 59, 30, 0}, SYSTEMTIME{2025, 7, 0, 15, 0, 1, 2, 0}}) {
    // Both times lie close to midnight, so an offset wrong by an hour can also change the date: 15
    // January 23:59:30 would become 16 January 00:59:30. The null zone below means the machine's
    // own, and the conversion picks standard or daylight time by the date given.
    SYSTEMTIME universal{};
    FILETIME written{};
    ASSERT_TRUE(TzSpecificLocalTimeToSystemTime(nullptr, &local, &universal));
    ASSERT_TRUE(SystemTimeToFileTime(&universal, &written));
    const HANDLE handle = CreateFileW(Widen(file).c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    // The two nulls leave the creation and access times as they are.
    SetFileTime(handle, nullptr, nullptr, &written);
    CloseHandle(handle);

    const auto read = Win32FileTimes().lastWriteLocalTime(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, (LocalDateTime{{local.wYear, local.wMonth, local.wDay}, local.wHour, local.wMinute, local.wSecond}));
  }
  EXPECT_FALSE(Win32FileTimes().lastWriteLocalTime(path(L"missing.exe")));
}

TEST(Win32LocaleFormat, GroupsDigitsByThreeWithTheLocalesSeparatorAndNoDecimals) {
  // The separator comes from the user's locale, so 1234567 is expected as 1,234,567 on one machine
  // and 1.234.567 on another.
  wchar_t separator[8] = {};
  GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_STHOUSAND, separator, 8);
  const std::string s = Narrow(separator);
  Win32LocaleFormat format;
  EXPECT_EQ(format.groupedNumber(31), "31");
  EXPECT_EQ(format.groupedNumber(999), "999");
  EXPECT_EQ(format.groupedNumber(1234), "1" + s + "234");
  EXPECT_EQ(format.groupedNumber(1234567), "1" + s + "234" + s + "567");
  // The form of a short date differs between locales, so only its presence is checked.
  EXPECT_FALSE(format.shortDate({2026, 12, 15}).empty());
}

TEST(Win32ProgramFile, IsTheRunningFilesNameWithoutItsFolder) {
  // This is the name of the test program itself; renaming its build target means changing this
  // text too.
  EXPECT_EQ(Win32ProgramFile().fileName(), "win32_tests.exe");
}

}  // namespace
}  // namespace hoplark::platform::win32
