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
  ProgramFoldersTest() {
    disk.folders = {"C:", fakes::kCommonAppData};
    specialFolders.paths[35] = fakes::kCommonAppData;
  }
  ProgramFolders form() { return FormProgramFolders(program, specialFolders, fileSystem); }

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
  program.programFolder = "D:\\";
  const auto folders = form();
  EXPECT_EQ(folders.appPath, "D:\\");
  EXPECT_EQ(folders.helpFilePath, "D:\\hlk.chm");
}

TEST_F(ProgramFoldersTest, AnExistingDataFolderIsUsedUnchanged) {
  disk.folders.insert(fakes::kDataFolder);
  EXPECT_EQ(form().dataPath, fakes::kDataPath);
  EXPECT_TRUE(fileSystem.createdFolders.empty());
}

TEST_F(ProgramFoldersTest, AFileOfTheDataFoldersNamePreventsItsCreation) {
  disk.files[fakes::kDataFolder] = "";
  EXPECT_EQ(form().dataPath, fakes::kDataPath);
  EXPECT_TRUE(fileSystem.createdFolders.empty());
  EXPECT_FALSE(disk.hasFolder(fakes::kDataFolder));
}

TEST_F(ProgramFoldersTest, AnUnresolvableDataFolderFallsBackToTheDriveRoot) {
  specialFolders.paths.clear();
  EXPECT_EQ(form().dataPath, "\\Hoplark\\");
  EXPECT_EQ(fileSystem.createdFolders, std::vector<std::string>{"\\Hoplark"});
}

TEST_F(ProgramFoldersTest, AFailedCreationStillNamesTheDataFolder) {
  fileSystem.failCreateFolder = true;
  EXPECT_EQ(form().dataPath, fakes::kDataPath);
  EXPECT_FALSE(disk.hasFolder(fakes::kDataFolder));
}

}  // namespace
}  // namespace hoplark::host
