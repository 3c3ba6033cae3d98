#include "program/data_folder_check.h"

#include <gtest/gtest.h>

#include <string>

#include "fakes/fake_disk.h"
#include "fakes/fake_profile.h"
#include "settings/settings_file.h"

namespace hoplark::host {
namespace {

constexpr const char* kDataPath = "C:\\ProgramData\\Hoplark\\";
constexpr const char* kFolder = "C:\\ProgramData\\Hoplark";
constexpr const char* kFile = "C:\\ProgramData\\Hoplark\\hlk.ini";
constexpr const char* kStored = "[General]\r\nHotKey=|X   65\r\n";

// A save and a read of the settings, by what stands in the folder's place
// and in the file's, as the adapter answers with the folder held: a link in
// either place is never read or written through, whatever it leads to; the
// save tells the program's own refusal, the read finds no settings, and a
// missing folder fails the save with the system's reason.
TEST(SettingsInTheDataFolder, ARefusedPlaceIsToldInTheProgramsWordsAndHoldsNoSettings) {
  enum class What { Nothing, Folder, File, Link };
  struct Case {
    What folder;
    What file;
    const char* saveFailure;  // empty: saved
    bool storedRead;
  };
  const std::string refused =
      "4395 - Hoplark's data folder is a link or a file, not a folder: Hoplark does not write through it.";
  const Case cases[] = {
      {What::Folder, What::Nothing, "", false},
      {What::Folder, What::File, "", true},
      {What::Folder, What::Link, refused.c_str(), false},
      {What::Folder, What::Folder, refused.c_str(), false},
      {What::Link, What::Nothing, refused.c_str(), false},
      {What::Link, What::File, refused.c_str(), false},
      {What::File, What::Nothing, refused.c_str(), false},
      {What::Nothing, What::Nothing, "3 - The system cannot find the path specified.", false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(testing::Message() << "folder " << static_cast<int>(row.folder) << ", file "
                                    << static_cast<int>(row.file));
    fakes::FakeDisk disk;
    fakes::FakeProfile profile{disk};
    const auto put = [&](What what, const char* path) {
      if (what == What::Folder) disk.folders.insert(path);
      if (what == What::File) disk.files[path] = kStored;
      if (what == What::Link) disk.links.insert(path);
    };
    put(row.folder, kFolder);
    put(row.file, kFile);
    // What a link leads to is on the disk under the link's path too.
    if (row.folder == What::Link || row.file == What::Link) disk.files[kFile] = kStored;

    EXPECT_EQ(settings::ReadHotkey(profile, kDataPath), row.storedRead ? "X   65" : " X  49");
    const auto failure = SettingsWriteFailure(settings::WriteHotkey(profile, kDataPath, "XX  50"));
    EXPECT_EQ(failure ? std::to_string(failure->number) + " - " + failure->description : "", row.saveFailure);
    if (failure && row.folder == What::Link) {
      EXPECT_EQ(disk.files[kFile], kStored) << "written through the link";
    }
  }
}

}  // namespace
}  // namespace hoplark::host
