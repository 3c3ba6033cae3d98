#pragma once

#include <string>

#include "hoplark_shared_names.h"

// The common application-data folder that the fakes answer with, and the
// program's data folder in it: the one place the unit tests name them.
namespace hoplark::fakes {

inline const std::string kCommonAppData = "C:\\ProgramData";
inline const std::string kDataFolder = kCommonAppData + "\\" + shared::kDataFolderName;
inline const std::string kDataPath = kDataFolder + "\\";  // as the program keeps it, with the backslash

}  // namespace hoplark::fakes
