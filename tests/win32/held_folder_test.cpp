// The data folder held while its files are read and written: what the
// handle's checks refuse, that the folder cannot be renamed away meanwhile,
// and that the settings file comes out byte for byte as the system's profile
// functions write it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/profile.h"
#include "platform/win32/services/win32_file_system.h"
#include "platform/win32/services/win32_profile.h"
#include "platform/win32/services/win32_text_files.h"
#include "platform/win32/toolkit/held_folder.h"
#include "platform/win32/toolkit/wide_text.h"
#include "e2e/support/linux_attributes.h"
#include "settings/settings_file.h"

namespace hoplark::platform::win32 {
namespace {

namespace fs = std::filesystem;
using e2e::LinuxPathOf;
using e2e::StartLinuxProgram;

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void Write(const fs::path& file, const std::string& content) { std::ofstream(file, std::ios::binary) << content; }

bool WaitUntil(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    Sleep(20);
  }
  return true;
}

// Wine 8.0 makes no junction and no symbolic link of its own
// (CreateSymbolicLinkW makes nothing): a Linux symbolic link made with ln -s
// stands in, for the life of the object. Wine shows one to a folder by path
// as a reparse point (0x410), one to a file as a plain file, and by handle
// either as its target, but GetFinalPathNameByHandleW names the target. It is removed on the Linux side too: std::filesystem would
// walk into it.
class LinuxLink {
 public:
  LinuxLink(const fs::path& link, const fs::path& target) : link_(link) {
    const std::string to = LinuxPathOf(target), parent = LinuxPathOf(link.parent_path());
    if (to.empty() || parent.empty()) return;
    linuxLink_ = Widen(parent) + L"/" + link.filename().wstring();
    StartLinuxProgram(L"Z:\\bin\\ln", L"ln -s \"" + Widen(to) + L"\" \"" + linuxLink_ + L"\"");
    made_ = WaitUntil([&] { return GetFileAttributesW(link_.c_str()) != INVALID_FILE_ATTRIBUTES; });
  }
  ~LinuxLink() {
    if (linuxLink_.empty()) return;
    StartLinuxProgram(L"Z:\\bin\\rm", L"rm -f \"" + linuxLink_ + L"\"");
    WaitUntil([&] { return GetFileAttributesW(link_.c_str()) == INVALID_FILE_ATTRIBUTES; });
  }
  LinuxLink(const LinuxLink&) = delete;
  LinuxLink& operator=(const LinuxLink&) = delete;
  bool made() const { return made_; }

 private:
  fs::path link_;
  std::wstring linuxLink_;
  bool made_ = false;
};

class HeldFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / L"hoplark-held-test";
    fs::remove_all(root_);
    fs::create_directories(folder());
    fs::create_directories(elsewhere());
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  fs::path folder() const { return root_ / L"Hoplark"; }
  fs::path elsewhere() const { return root_ / L"Elsewhere"; }
  std::string dataPath() const { return Narrow(folder().wstring()) + "\\"; }
  std::string settingsPath() const { return settings::SettingsFilePath(dataPath()); }

  fs::path root_;
};

TEST_F(HeldFolderTest, AHeldFolderCannotBeRenamedAwayUntilItIsReleased) {
  const fs::path away = root_ / L"Away";
  {
    const HeldFolder held(folder().wstring());
    ASSERT_TRUE(held.held()) << held.error();
    // Without FILE_SHARE_DELETE on the holder's handle the rename, which
    // opens the folder for DELETE, meets a sharing violation (measured under
    // Wine 8.0 too).
    EXPECT_FALSE(MoveFileExW(folder().c_str(), away.c_str(), 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_TRUE(fs::is_directory(folder()));
    EXPECT_FALSE(RemoveDirectoryW(folder().c_str()));
    // Another account's Hoplark holds it at the same time, and files in it
    // are read and written meanwhile.
    const HeldFolder second(folder().wstring());
    EXPECT_TRUE(second.held()) << second.error();
    Write(folder() / L"other.txt", "x");
    EXPECT_EQ(Read(folder() / L"other.txt"), "x");
  }
  EXPECT_TRUE(MoveFileExW(folder().c_str(), away.c_str(), 0)) << GetLastError();
}

TEST_F(HeldFolderTest, OnlyAFolderAtItsOwnPathIsHeld) {
  Write(root_ / L"AFile", "not a folder");
  const struct {
    const char* what;
    fs::path path;
    DWORD error;
  } cases[] = {
      {"the folder", folder(), ERROR_SUCCESS},
      {"with a trailing backslash", folder().wstring() + L"\\", ERROR_SUCCESS},
      {"a file in the folder's place", root_ / L"AFile", kRefusedPlaceError},
      {"nothing there", root_ / L"Missing", ERROR_PATH_NOT_FOUND},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    const HeldFolder held(row.path.wstring());
    EXPECT_EQ(held.held(), row.error == ERROR_SUCCESS);
    EXPECT_EQ(held.error(), row.error);
  }
}

// A second name of a file (a hard link, which any account may make in the
// shared folder to a file it can open) would let another account's Hoplark
// write wherever that file is.
TEST_F(HeldFolderTest, AHardLinkInTheFilesPlaceIsNeitherReadNorWrittenThrough) {
  const std::string planted = "[General]\r\nHotKey=|X   65\r\n";
  const fs::path target = elsewhere() / L"victim.ini";
  Write(target, planted);
  ASSERT_TRUE(CreateHardLinkW((folder() / L"hlk.ini").c_str(), target.c_str(), nullptr)) << GetLastError();
  ASSERT_TRUE(CreateHardLinkW((folder() / L"first-start.done").c_str(), target.c_str(), nullptr));
  Win32Profile profile;
  Win32TextFiles records(Win32TextFiles::Place::HeldFolder);
  Win32FileSystem files;
  Write(elsewhere() / L"old.ini", "[General]\r\nHotKey=|X   66\r\n");

  EXPECT_EQ(profile.readString("General", "Hotkey", "dflt", settingsPath()), "dflt");
  const auto failure = profile.writeString("General", "HotKey", "|XX  50", settingsPath());
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->number, kRefusedPlaceError);
  EXPECT_FALSE(records.writeText(dataPath() + "first-start.done", "2027-01-02 10:00:00"));
  EXPECT_FALSE(files.copyFile(Narrow((elsewhere() / L"old.ini").wstring()), settingsPath()));
  EXPECT_EQ(Read(target), planted) << "written through the hard link";
}

// The folder or the file swapped for a link after start-up's check: the
// write itself refuses it.
TEST_F(HeldFolderTest, ALinkInTheFoldersPlaceOrTheFilesIsNeverReadOrWrittenThrough) {
  const std::string planted = "[General]\r\nHotKey=|X   65\r\n";
  for (const bool folderLinked : {true, false}) {
    SCOPED_TRACE(folderLinked ? "the folder a link" : "the settings file a link");
    fs::remove_all(folder());
    fs::remove_all(elsewhere());
    fs::create_directories(elsewhere());
    Write(elsewhere() / L"hlk.ini", planted);
    if (!folderLinked) fs::create_directories(folder());
    const LinuxLink link(folderLinked ? folder() : folder() / L"hlk.ini",
                         folderLinked ? elsewhere() : elsewhere() / L"hlk.ini");
    ASSERT_TRUE(link.made());
    Write(root_ / L"old.ini", "[General]\r\nHotKey=|X   66\r\n");

    EXPECT_EQ(Win32Profile().readString("General", "Hotkey", "dflt", settingsPath()), "dflt");
    const auto failure = Win32Profile().writeString("General", "HotKey", "|XX  50", settingsPath());
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->number, kRefusedPlaceError);
    EXPECT_FALSE(Win32FileSystem().copyFile(Narrow((root_ / L"old.ini").wstring()), settingsPath()));
    EXPECT_EQ(Win32TextFiles(Win32TextFiles::Place::HeldFolder)
                  .writeText(dataPath() + "first-start.done", "2027-01-02 10:00:00"),
              !folderLinked);
    EXPECT_EQ(Read(elsewhere() / L"hlk.ini"), planted) << "written through the link";
    EXPECT_FALSE(fs::exists(elsewhere() / L"first-start.done")) << "the record went through the link";
  }
}

TEST_F(HeldFolderTest, AFolderInTheFilesPlaceIsRefusedAsALinkIs) {
  fs::create_directory(folder() / L"hlk.ini");
  Win32Profile profile;
  const auto failure = profile.writeString("General", "HotKey", "|XX  50", settingsPath());
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->number, kRefusedPlaceError);
  EXPECT_TRUE(fs::is_directory(folder() / L"hlk.ini"));
}

TEST_F(HeldFolderTest, AWriteIntoAMissingFolderFailsWithTheSystemsReason) {
  fs::remove_all(folder());
  const auto failure = Win32Profile().writeString("General", "HotKey", "|XX  50", settingsPath());
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->number, static_cast<std::uint32_t>(ERROR_PATH_NOT_FOUND)) << failure->description;
  EXPECT_FALSE(fs::exists(folder()));
}

// The held write hands the file's bytes to the system's profile functions
// on a private copy: the result is what WritePrivateProfileStringW makes of
// the same file in place, for every shape of file.
TEST_F(HeldFolderTest, TheSettingsFileComesOutAsTheSystemsProfileFunctionsWriteIt) {
  const struct {
    const char* what;
    const char* before;  // null: no file
  } cases[] = {
      {"no file", nullptr},
      {"the entry there", "[General]\r\nHotKey=| X  49\r\n"},
      {"other sections and entries, LF line ends", "[Other]\nA=1\n[general]\nX=2\nhotkey = old \n; note\n"},
      {"no line end at the end", "[General]\r\nHotKey=| X  49"},
      {"an empty file", ""},
  };
  const fs::path reference = elsewhere() / L"reference.ini";
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    fs::remove(folder() / L"hlk.ini");
    fs::remove(reference);
    if (row.before) {
      Write(folder() / L"hlk.ini", row.before);
      Write(reference, row.before);
    }
    ASSERT_FALSE(Win32Profile().writeString("General", "HotKey", "|XX  50", settingsPath()));
    ASSERT_TRUE(WritePrivateProfileStringW(L"General", L"HotKey", L"|XX  50", reference.c_str()));
    EXPECT_EQ(Read(folder() / L"hlk.ini"), Read(reference));
    EXPECT_EQ(Win32Profile().readString("General", "Hotkey", "dflt", settingsPath()), "|XX  50");
  }
  // No private copy is left behind.
  for (const auto& entry : fs::directory_iterator(fs::temp_directory_path())) {
    const auto name = entry.path().filename().wstring();
    EXPECT_FALSE(name.rfind(L"hlk", 0) == 0 && entry.path().extension() == L".tmp") << Narrow(name);
  }
}

TEST_F(HeldFolderTest, TheFirstStartRecordAndAMovedSettingsFileAreWrittenWhole) {
  Win32TextFiles records(Win32TextFiles::Place::HeldFolder);
  const std::string record = dataPath() + "first-start.done";
  Write(folder() / L"first-start.done", "a longer text than the one that replaces it");
  ASSERT_TRUE(records.writeText(record, "2027-01-02 10:00:00"));
  EXPECT_EQ(Read(folder() / L"first-start.done"), "2027-01-02 10:00:00");

  const std::string old = "[General]\r\nHotKey=| XX &H74\r\n";
  Write(elsewhere() / L"hlk.ini", old);
  ASSERT_TRUE(Win32FileSystem().copyFile(Narrow((elsewhere() / L"hlk.ini").wstring()), settingsPath()));
  EXPECT_EQ(Read(folder() / L"hlk.ini"), old);
}

}  // namespace
}  // namespace hoplark::platform::win32
