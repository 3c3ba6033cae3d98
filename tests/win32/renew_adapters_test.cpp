// The updater's own records under Wine: the accepted serials in the
// registry, and the log's file.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/win32/renew/registry_text.h"
#include "platform/win32/renew/win32_accepted_serials.h"
#include "platform/win32/renew/win32_renew_log.h"
#include "renew/log_line.h"
#include "support/linked_folder.h"

namespace hoplark::platform::win32 {
namespace {

namespace fs = std::filesystem;

constexpr const wchar_t* kUpdateKey = L"Software\\Hoplark\\Update";
// A major no release has, so that no other test's record is touched.
constexpr unsigned kMajor = 987;
constexpr const wchar_t* kValue = L"v987";

struct AcceptedSerialsTest : ::testing::Test {
  void SetUp() override { TearDown(); }
  void TearDown() override {
    for (const HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
      HKEY key = nullptr;
      if (RegOpenKeyExW(root, kUpdateKey, 0, KEY_SET_VALUE | KEY_WOW64_64KEY, &key) == ERROR_SUCCESS) {
        RegDeleteValueW(key, kValue);
        RegCloseKey(key);
      }
    }
  }
};

TEST_F(AcceptedSerialsTest, TheHigherOfTheUsersAndTheMachinesRecordCounts) {
  Win32AcceptedSerials users(kMajor, false);
  EXPECT_EQ(users.lastAccepted(), std::nullopt);
  users.remember(5);
  EXPECT_EQ(users.lastAccepted(), 5u);
  EXPECT_EQ(ReadRegistryNumber(HKEY_LOCAL_MACHINE, kUpdateKey, kValue), std::nullopt)
      << "only an updater for everyone writes the machine's record";

  // An administrator's updater accepted a later one: it binds this user too.
  ASSERT_TRUE(WriteRegistryNumber(HKEY_LOCAL_MACHINE, kUpdateKey, kValue, 9));
  EXPECT_EQ(users.lastAccepted(), 9u);
  users.remember(12);
  EXPECT_EQ(users.lastAccepted(), 12u);
  EXPECT_EQ(ReadRegistryNumber(HKEY_LOCAL_MACHINE, kUpdateKey, kValue), 9u);

  Win32AcceptedSerials everyone(kMajor, true);
  everyone.remember(20);
  EXPECT_EQ(ReadRegistryNumber(HKEY_LOCAL_MACHINE, kUpdateKey, kValue), 20u);
  EXPECT_EQ(ReadRegistryNumber(HKEY_CURRENT_USER, kUpdateKey, kValue), 20u);
  EXPECT_EQ(Win32AcceptedSerials(kMajor + 1, false).lastAccepted(), std::nullopt) << "each major its own";
}

struct RenewLogTest : ::testing::Test {
  void SetUp() override {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    folder = fs::path(temp) / L"renew-log-test";
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  fs::path folder;
};

TEST_F(RenewLogTest, AppendsOneStampedLinePerStepAndStartsAnewWhenFull) {
  Win32RenewLog log((folder / L"k-renew.log").wstring());
  log.write("first step");
  log.write("second\r\nstep");
  const std::string text = Read(folder / L"k-renew.log");
  ASSERT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
  EXPECT_NE(text.find(" UTC first step\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" UTC second  step\r\n"), std::string::npos) << text;

  const std::string step(300, 'x');
  for (std::uint64_t written = 0; written < renew::kLargestLog + 1000; written += step.size()) log.write(step);
  EXPECT_LE(fs::file_size(folder / L"k-renew.log"), renew::kLargestLog);
  ASSERT_TRUE(fs::exists(folder / L"k-renew.old.log"));
  EXPECT_TRUE(Read(folder / L"k-renew.old.log").starts_with(text)) << "the lines before are kept once";
}

TEST_F(RenewLogTest, ALogWithASecondNameIsNotWritten) {
  const fs::path other = folder / L"someone-elses.txt";
  std::ofstream(other, std::ios::binary) << "theirs";
  if (!CreateHardLinkW((folder / L"k-renew.log").c_str(), other.c_str(), nullptr)) {
    GTEST_SKIP() << "no hard link here, error " << GetLastError();
  }
  Win32RenewLog log((folder / L"k-renew.log").wstring());
  log.write("a step");
  EXPECT_EQ(Read(other), "theirs");
}

// The log's folder swapped for a link (a junction on Windows; a Linux
// symbolic link stands in under Wine): no log is created, appended to or
// set aside where it leads, whether a log is there or not.
TEST_F(RenewLogTest, ALinkInTheFoldersPlaceIsNeitherWrittenNorRotatedThrough) {
  const fs::path elsewhere = folder / L"Elsewhere";
  const fs::path linked = folder / L"Hoplark";
  const std::string full(renew::kLargestLog, 'f');
  for (const bool logThere : {false, true}) {
    SCOPED_TRACE(logThere ? "a full log where the link leads" : "nothing where the link leads");
    fs::remove_all(elsewhere);
    fs::create_directories(elsewhere);
    if (logThere) std::ofstream(elsewhere / L"k-renew.log", std::ios::binary) << full;
    const e2e::LinkedFolder link(linked, elsewhere);
    ASSERT_TRUE(link.made());
    Win32RenewLog log((linked / L"k-renew.log").wstring());
    log.write("a step");
    EXPECT_EQ(fs::exists(elsewhere / L"k-renew.log"), logThere) << "created through the link";
    if (logThere) {
      EXPECT_EQ(Read(elsewhere / L"k-renew.log"), full) << "written or rotated through the link";
    }
    EXPECT_FALSE(fs::exists(elsewhere / L"k-renew.old.log")) << "rotated through the link";
  }
}

}  // namespace
}  // namespace hoplark::platform::win32
