#pragma once

#include <string>
#include <string_view>

#include "platform/failure.h"
#include "platform/file_system.h"

namespace hoplark::host {

// The shared data folder is one any account may have made, and its maker
// could put a link in its place: then another account's Hoplark would read
// and write wherever the link leads, with that account's rights. A link or a
// file in the folder's place is refused, and the program goes on as with an
// unwritable folder.

inline constexpr std::string_view kRefusedDataFolderTitle = "Hoplark";

// Checked right before each write of `file` into the data folder
// (`dataPath`, ending in a backslash): no link and no file stands in the
// folder's place, and `file` is no link and no folder. The folder may have
// been replaced since start-up.
bool MayWriteInDataFolder(platform::FileSystem& files, std::string_view dataPath, std::string_view file);

// What the user is told once at start-up when the folder is refused.
std::string RefusedDataFolderText(std::string_view dataPath);

// The failure a refused write reports (ERROR_REPARSE_POINT_ENCOUNTERED).
platform::Failure RefusedDataFolderFailure();

}  // namespace hoplark::host
