#include "program/data_folder_check.h"

#include <gtest/gtest.h>

#include "fakes/fake_disk.h"
#include "fakes/fake_file_system.h"

namespace hoplark::host {
namespace {

constexpr const char* kDataPath = "C:\\ProgramData\\Hoplark\\";
constexpr const char* kFolder = "C:\\ProgramData\\Hoplark";
constexpr const char* kFile = "C:\\ProgramData\\Hoplark\\hlk.ini";

// The check before each write, by what stands in the folder's place and in
// the file's: a link in either place is never written through, whatever it
// leads to; a missing folder is left to the write, which reports its reason.
TEST(MayWriteInDataFolder, RefusesALinkOrAFileForTheFolderAndALinkOrAFolderForTheFile) {
  enum class What { Nothing, Folder, File, Link };
  struct Case {
    What folder;
    What file;
    bool allowed;
  };
  const Case cases[] = {
      {What::Folder, What::Nothing, true},   {What::Folder, What::File, true},
      {What::Folder, What::Link, false},     {What::Folder, What::Folder, false},
      {What::Link, What::Nothing, false},    {What::Link, What::File, false},
      {What::File, What::Nothing, false},    {What::Nothing, What::Nothing, true},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(testing::Message() << "folder " << static_cast<int>(row.folder) << ", file "
                                    << static_cast<int>(row.file));
    fakes::FakeDisk disk;
    fakes::FakeFileSystem files{disk};
    const auto put = [&](What what, const char* path) {
      if (what == What::Folder) disk.folders.insert(path);
      if (what == What::File) disk.files[path] = "";
      if (what == What::Link) disk.links.insert(path);
    };
    put(row.folder, kFolder);
    put(row.file, kFile);
    EXPECT_EQ(MayWriteInDataFolder(files, kDataPath, kFile), row.allowed);
  }
}

}  // namespace
}  // namespace hoplark::host
