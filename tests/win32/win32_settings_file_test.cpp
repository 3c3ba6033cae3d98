// The settings file through the real profile functions and file system: what
// ReadIniString gives for each shape of entry, and what the lookup of
// "hlk.ini" takes for a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/win32/toolkit/wide_text.h"
#include "platform/win32/services/win32_file_system.h"
#include "platform/win32/services/win32_profile.h"
#include "settings/read_ini_string.h"
#include "settings/settings_file.h"

namespace hoplark::platform::win32 {
namespace {

namespace fs = std::filesystem;

// Both suites below run the real profile and file system adapters against a folder of their own,
// emptied before each test, so no test sees an hlk.ini that another one wrote.
class SettingsFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / L"hoplark-settings-test";
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // The data folder as the program names it: ending in a backslash.
  std::string dataPath() const { return Narrow(folder_.wstring()) + "\\"; }
  fs::path settingsFile() const { return folder_ / L"hlk.ini"; }
  // Binary mode writes the \r\n of the entries unchanged. The stream is a temporary that closes at
  // the end of the statement, so the content is in the file before the profile reads it.
  void store(const std::string& content) const {
    std::ofstream(settingsFile(), std::ios::binary) << content;
  }

  fs::path folder_;
  Win32Profile profile;
  Win32FileSystem files;
};

struct ReadCase {
  const char* name;
  std::optional<std::string> content;  // nothing: no file
  std::string expected;
};

// The key is spelled HotKey here while the tests ask for Hotkey, so each value found through this
// entry also relies on names matching without regard to case.
std::string Entry(const std::string& value) { return "[General]\r\nHotKey=" + value + "\r\n"; }

using Win32ProfileReadTest = SettingsFolder;

TEST_F(Win32ProfileReadTest, ReadIniStringGivesWhatTheEntryHolds) {
  // The longest value ReadIniString gives back. The rows that go over it add letters after the
  // nines, so the expected text shows that the end is cut and the first 254 characters stay.
  const std::string longest(254, '9');
  const ReadCase cases[] = {
      {"blanks inside a value survive", Entry("| X  49"), "| X  49"},
      {"blanks and tabs at both ends go", Entry(" \t| X  49 \t"), "| X  49"},
      {"surrounding double quotes go, the blanks inside them stay", Entry("\" | X  49 \""), " | X  49 "},
      {"a lone double quote stays", Entry("\"| X  49"), "\"| X  49"},
      {"names match without regard to case", "[general]\r\nHOTKEY=|X   &H7B\r\n", "|X   &H7B"},
      {"an empty entry gives the empty text", Entry(""), ""},
      {"253 characters", Entry(longest.substr(1)), longest.substr(1)},
      {"254 characters", Entry(longest), longest},
      {"255 characters are cut to 254", Entry(longest + "a"), longest},
      {"256 characters are cut to 254", Entry(longest + "ab"), longest},
      {"a missing section gives the default", "[Other]\r\nHotKey=|X   65\r\n", "dflt"},
      {"a missing key gives the default", "[General]\r\nOther=|X   65\r\n", "dflt"},
      {"a missing file gives the default", std::nullopt, "dflt"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    // Each row starts without a file; otherwise the row for a missing file would read the entry
    // stored by the row before it.
    fs::remove(settingsFile());
    if (row.content) store(*row.content);
    EXPECT_EQ(settings::ReadIniString(profile, "General", "Hotkey", "dflt", Narrow(settingsFile().wstring())),
              row.expected);
  }
}

// The limit of 254 characters belongs to ReadIniString, not to the profile adapter under it. 511
// characters and a NUL exactly fill a buffer of 512, where the system's profile call returns the
// same count as for a value it had to cut, so an adapter cannot tell the two apart by that count
// alone.
TEST_F(Win32ProfileReadTest, TheProfileItselfGivesTheWholeOfALongValue) {
  for (const std::size_t length : {255u, 256u, 511u, 5000u}) {
    SCOPED_TRACE(length);
    const std::string value(length, 'v');
    store(Entry(value));
    EXPECT_EQ(profile.readString("General", "Hotkey", "dflt", Narrow(settingsFile().wstring())), value);
  }
}

// The profile drops blanks at the start of a value, yet " X  49" must come back with its blank.
// The marker stands in front of the blank and protects it, and reading takes the marker off again.
// Nothing protects the end, so " X  " comes back as " X".
TEST_F(Win32ProfileReadTest, AWrittenHotkeyReadsBackLessItsMarker) {
  const struct {
    const char* hotkey;
    const char* readBack;  // blanks at the end of a value do not survive the profile
  } cases[] = {{" X  49", " X  49"}, {"X   &H7B", "X   &H7B"}, {"XXXX90", "XXXX90"}, {" X  ", " X"}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.hotkey);
    // The result of WriteHotkey tests true when the write failed. The first row also shows that
    // writing creates the file, as the folder is still empty then.
    ASSERT_FALSE(settings::WriteHotkey(profile, dataPath(), row.hotkey));
    EXPECT_EQ(settings::ReadHotkey(profile, dataPath()), row.readBack);
  }
}

// What stands at "hlk.ini" in the data folder, and what the program makes of
// it: only an ordinary file is a settings file.
enum class AtSettingsPath { Nothing, File, Folder };

// One state of the path with what each operation must make of it: isSettingsFile is expected of
// both the exact lookup and the *.ini search, hotkey of reading, and writable of a write made
// afterwards.
struct LookupCase {
  const char* name;
  AtSettingsPath at;
  bool isSettingsFile;
  const char* hotkey;
  bool writable;
};

using Win32SettingsLookupTest = SettingsFolder;

TEST_F(Win32SettingsLookupTest, OnlyAnOrdinaryFileIsTheSettingsFile) {
  const LookupCase cases[] = {
      {"no file: a first start with the default", AtSettingsPath::Nothing, false, " X  49", true},
      {"a file", AtSettingsPath::File, true, "X   65", true},
      {"a folder named hlk.ini is no file", AtSettingsPath::Folder, false, " X  49", false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    // Removes a file or a folder alike. The first row needs this too, since its write leaves a
    // file behind for the next one.
    fs::remove_all(settingsFile());
    if (row.at == AtSettingsPath::File) store(Entry("|X   65"));
    if (row.at == AtSettingsPath::Folder) fs::create_directory(settingsFile());
    const std::string path = settings::SettingsFilePath(dataPath());

    EXPECT_EQ(files.fileExists(path), row.isSettingsFile);
    // A folder named hlk.ini matches the pattern by name, so the search has to leave out folders.
    EXPECT_EQ(files.anyFileMatches(dataPath(), "*.ini"), row.isSettingsFile);
    EXPECT_EQ(settings::ReadHotkey(profile, dataPath()), row.hotkey);
    // The write comes after the lookups and the read, because with nothing at the path it creates
    // the file and would change what they find.
    EXPECT_EQ(!settings::WriteHotkey(profile, dataPath(), "X   66"), row.writable);
    EXPECT_EQ(row.at == AtSettingsPath::Folder, fs::is_directory(settingsFile())) << "a folder is left alone";
  }
}

// Copy and delete must each refuse the folder by themselves: the copy may leave no target behind,
// and the delete may not remove the folder even though it is empty.
TEST_F(Win32SettingsLookupTest, AFolderNamedHlkIniIsNotMovedAsAnOldSettingsFile) {
  fs::create_directory(settingsFile());
  const std::string target = Narrow((folder_ / L"moved.ini").wstring());
  EXPECT_FALSE(files.copyFile(settings::SettingsFilePath(dataPath()), target));
  EXPECT_FALSE(files.fileExists(target));
  EXPECT_FALSE(files.deleteFile(settings::SettingsFilePath(dataPath())));
  EXPECT_TRUE(fs::is_directory(settingsFile()));
}

}  // namespace
}  // namespace hoplark::platform::win32
