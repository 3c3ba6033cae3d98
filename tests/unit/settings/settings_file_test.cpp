#include "settings/settings_file.h"

#include <gtest/gtest.h>

#include <string>

#include "fakes/data_folder.h"
#include "fakes/fake_disk.h"
#include "fakes/fake_profile.h"
#include "settings/read_ini_string.h"

namespace hoplark::settings {
namespace {

using fakes::kDataPath;
const std::string kFile = fakes::kDataPath + "hlk.ini";

class SettingsFileTest : public ::testing::Test {
 protected:
  SettingsFileTest() { disk.folders.insert(fakes::kDataFolder); }
  void store(const std::string& content) { disk.files[kFile] = content; }
  std::string read(const char* key = "Hotkey") { return ReadIniString(profile, "General", key, "dflt", kFile); }

  fakes::FakeDisk disk;
  fakes::FakeProfile profile{disk};
};

TEST_F(SettingsFileTest, ReadIniStringGivesTheDefaultOnlyForAMissingEntry) {
  EXPECT_EQ(read(), "dflt");  // no file
  store("[General]\r\nOther=1\r\n");
  EXPECT_EQ(read(), "dflt");  // no entry
  store("[Other]\r\nHotkey=1\r\n");
  EXPECT_EQ(read(), "dflt");  // entry in another section
  store("[General]\r\nHotkey=\r\n");
  EXPECT_EQ(read(), "");      // present but empty
}

TEST_F(SettingsFileTest, ReadIniStringMatchesNamesWithoutCaseAndKeepsInnerBlanks) {
  store("[general]\r\nHotKey=| X  49\r\n");
  EXPECT_EQ(read("Hotkey"), "| X  49");
  EXPECT_EQ(read("HOTKEY"), "| X  49");
}

TEST_F(SettingsFileTest, ReadIniStringCutsLongValuesToTheirFirst254Characters) {
  store("[General]\r\nHotkey=" + std::string(300, 'a') + "\r\n");
  EXPECT_EQ(read(), std::string(254, 'a'));
  store("[General]\r\nHotkey=" + std::string(254, 'b') + "\r\n");
  EXPECT_EQ(read(), std::string(254, 'b'));
  std::string cyrillic;
  for (int i = 0; i < 260; ++i) cyrillic += "Ж";
  store("[General]\r\nHotkey=" + cyrillic + "\r\n");
  EXPECT_EQ(read(), cyrillic.substr(0, 254 * 2));  // characters, not bytes
}

TEST_F(SettingsFileTest, ReadHotkeyGivesTheDefaultWithoutItsMarker) {
  EXPECT_EQ(ReadHotkey(profile, kDataPath), " X  49");
  ASSERT_EQ(profile.reads.size(), 1u);
  EXPECT_EQ(profile.reads[0].section, "General");
  EXPECT_EQ(profile.reads[0].key, "Hotkey");
  EXPECT_EQ(profile.reads[0].value, "| X  49");
  EXPECT_EQ(profile.reads[0].file, kFile);
}

TEST_F(SettingsFileTest, ReadHotkeyDropsAnyFirstCharacter) {
  store("[General]\r\nHotKey=XXX  &H74\r\n");
  EXPECT_EQ(ReadHotkey(profile, kDataPath), "XX  &H74");
  store("[General]\r\nHotKey=\r\n");
  EXPECT_EQ(ReadHotkey(profile, kDataPath), "");
}

TEST_F(SettingsFileTest, WriteHotkeyMakesTheTwoLineFileAndReplacesTheEntry) {
  EXPECT_EQ(WriteHotkey(profile, kDataPath, " X  49"), std::nullopt);
  EXPECT_EQ(disk.files[kFile], "[General]\r\nHotKey=| X  49\r\n");
  EXPECT_EQ(WriteHotkey(profile, kDataPath, "XX  &H74"), std::nullopt);
  EXPECT_EQ(disk.files[kFile], "[General]\r\nHotKey=|XX  &H74\r\n");
  EXPECT_EQ(ReadHotkey(profile, kDataPath), "XX  &H74");
}

TEST_F(SettingsFileTest, WriteHotkeyReportsAFileThatCannotBeWritten) {
  EXPECT_EQ(WriteHotkey(profile, "C:\\Missing\\Hoplark\\", " X  49"),
            (platform::Failure{3, "The system cannot find the path specified."}));
  EXPECT_TRUE(disk.files.empty());
  profile.writeFailures.push_back({5, "Access is denied."});
  EXPECT_EQ(WriteHotkey(profile, kDataPath, " X  49"), (platform::Failure{5, "Access is denied."}));
  EXPECT_EQ(ReadHotkey(profile, kDataPath), " X  49");  // the default again
}

}  // namespace
}  // namespace hoplark::settings
