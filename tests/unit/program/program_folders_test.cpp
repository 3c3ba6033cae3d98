/*
 * Checks how the program's paths are formed at a start and what is done about the data folder. The
 * fixture's fakes stand for the running program, the special folders and the file system; a test
 * changes them first and then calls form(), which reads them afresh. The disk is shared: what
 * FormProgramFolders creates through the file system is seen in it afterwards. The refusal of a
 * data folder comes back as a flag beside the paths.
 */
#include "program/program_folders.h"

#include <gtest/gtest.h>

#include "fakes/data_folder.h"
#include "fakes/fake_disk.h"
#include "fakes/fake_file_system.h"
#include "fakes/fake_running_program.h"
#include "fakes/fake_special_folders.h"
#include "program/program_identity.h"

namespace hoplark::host {
namespace {

TEST(VersionText, JoinsTheThreeNumbersWithoutLeadingZeros) {
  EXPECT_EQ(VersionText({2, 7, 1}), "2.7.1");
  EXPECT_EQ(VersionText({1, 0, 0}), "1.0.0");
  EXPECT_EQ(VersionText({10, 20, 300}), "10.20.300");
}

class ProgramFoldersTest : public ::testing::Test {
 protected:
  // The entry under 35 is the parent of the data folder; without it the path falls back to the
  // drive root, as a later test shows. The folders are listed on the disk too, so that the data
  // folder has a parent to be created in.
  ProgramFoldersTest() {
    disk.folders = {"C:", fakes::kCommonAppData};
    specialFolders.paths[35] = fakes::kCommonAppData;
  }
  ProgramFolders form() { return FormProgramFolders(program, specialFolders, fileSystem); }

  // Declared before the file system, which is built on it; members are initialised in this order.
  fakes::FakeDisk disk;
  fakes::FakeFileSystem fileSystem{disk};
  fakes::FakeSpecialFolders specialFolders;
  fakes::FakeRunningProgram program;
};

TEST_F(ProgramFoldersTest, FormsTheFoldersAndCreatesTheDataFolder) {
  program.programFolder = "C:\\Program Files\\Hoplark";
  const auto folders = form();
  EXPECT_EQ(folders.appPath, "C:\\Program Files\\Hoplark\\");
  EXPECT_EQ(folders.helpFilePath, "C:\\Program Files\\Hoplark\\hlk.chm");
  EXPECT_EQ(folders.dataPath, fakes::kDataPath);
  EXPECT_TRUE(disk.hasFolder(fakes::kDataFolder));
}

TEST_F(ProgramFoldersTest, ADriveRootEndsInASingleBackslash) {
  // This folder already ends in a backslash, unlike the one in the test above, so none may be
  // added: the help file would become D:\\hlk.chm.
  program.programFolder = "D:\\";
  const auto folders = form();
  EXPECT_EQ(folders.appPath, "D:\\");
  EXPECT_EQ(folders.helpFilePath, "D:\\hlk.chm");
}

// What stands in the data folder's place before the start, and what the
// program does with it: only nothing of its name is made; a link (which its
// maker could point anywhere) or a file is refused, never followed or used.
TEST_F(ProgramFoldersTest, TheDataFoldersPlaceIsMadeUsedOrRefusedByWhatStandsThere) {
  const std::string kData = fakes::kDataFolder;
  enum class Place { Nothing, Folder, Junction, File };
  struct Case {
    Place place;
    bool created;
    bool refused;
  };
  const Case cases[] = {
      {Place::Nothing, true, false},
      {Place::Folder, false, false},
      {Place::Junction, false, true},
      {Place::File, false, true},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(static_cast<int>(row.place));
    // Each row starts from a bare disk holding only the parents. The list of created folders
    // belongs to the file system, not the disk, so it has to be cleared separately or the first
    // row's creation would count in the later ones.
    disk = fakes::FakeDisk{};
    disk.folders = {"C:", "C:\\ProgramData"};
    fileSystem.createdFolders.clear();
    if (row.place == Place::Folder) disk.folders.insert(kData);
    if (row.place == Place::Junction) disk.links.insert(kData);
    if (row.place == Place::File) disk.files[kData] = "";

    const auto folders = form();
    // The path is filled in even when the folder is refused, so a caller can't tell a refusal from
    // the path and has to look at dataFolderRefused.
    EXPECT_EQ(folders.dataPath, fakes::kDataPath);
    EXPECT_EQ(folders.dataFolderRefused, row.refused);
    EXPECT_EQ(fileSystem.createdFolders.size(), row.created ? 1u : 0u);
    EXPECT_EQ(disk.hasFolder(kData), row.created || row.place == Place::Folder);
  }
}

TEST_F(ProgramFoldersTest, AnUnresolvableDataFolderFallsBackToTheDriveRoot) {
  specialFolders.paths.clear();
  EXPECT_EQ(form().dataPath, "\\Hoplark\\");
  // The folder is created by its name without the final backslash, while dataPath carries one so
  // that file names can be appended.
  EXPECT_EQ(fileSystem.createdFolders, std::vector<std::string>{"\\Hoplark"});
}

TEST_F(ProgramFoldersTest, AFailedCreationStillNamesTheDataFolder) {
  fileSystem.failCreateFolder = true;
  EXPECT_EQ(form().dataPath, fakes::kDataPath);
  EXPECT_FALSE(disk.hasFolder(fakes::kDataFolder));
}

}  // namespace
}  // namespace hoplark::host
