#pragma once

#include <string>

#include "hoplark_shared_names.h"
#include "platform/file_system.h"
#include "platform/running_program.h"
#include "platform/special_folders.h"

namespace hoplark::host {

inline constexpr std::string_view kHelpFileName = shared::kHelpFile;

// The program's folders, each ending in a backslash, and its help file.
struct ProgramFolders {
  std::string appPath;       // the folder of the program file
  std::string helpFilePath;  // appPath + "hlk.chm"
  std::string dataPath;      // the common application-data folder + "Hoplark\"
  bool dataFolderRefused = false;  // a link or a file stands in its place
};

// Forms the folders and creates the data folder, shared by every account,
// when nothing of its name exists; a link or a file of its name is refused,
// never followed. When the application-data folder cannot be
// resolved, the data folder is "\Hoplark\" at the root of the current drive.
ProgramFolders FormProgramFolders(platform::RunningProgram& program,
                                  platform::SpecialFolders& specialFolders,
                                  platform::FileSystem& fileSystem);

}  // namespace hoplark::host
