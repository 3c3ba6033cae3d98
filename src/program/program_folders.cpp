#include "program/program_folders.h"

#include "hoplark_shared_names.h"

namespace hoplark::host {
namespace {

std::string WithTrailingBackslash(std::string path) {
  if (path.empty() || path.back() != '\\') path += '\\';
  return path;
}

}  // namespace

ProgramFolders FormProgramFolders(platform::RunningProgram& program,
                                  platform::SpecialFolders& specialFolders,
                                  platform::FileSystem& fileSystem) {
  ProgramFolders folders;
  folders.appPath = WithTrailingBackslash(program.folder());
  folders.helpFilePath = folders.appPath + std::string(kHelpFileName);

  const std::string dataFolder =
      specialFolders.SpecialFolderPath(platform::kCommonAppDataFolder) + "\\" +
      shared::kDataFolderName;
  const auto kind = fileSystem.pathKind(dataFolder);
  if (kind == platform::PathKind::Missing) {
    fileSystem.createSharedFolder(dataFolder);  // a failure shows later, when the settings are saved
  }
  folders.dataFolderRefused = kind == platform::PathKind::Link || kind == platform::PathKind::File;
  folders.dataPath = dataFolder + "\\";
  return folders;
}

}  // namespace hoplark::host
