#pragma once

#include <string>

namespace hoplark::host {

// The handful of texts that the whole program shares. Start-up fixes all but
// `gblHotkey` once; the host window's load and the editor's save set that.
struct ProcessValues {
  std::string gblProgramName;
  std::string gblVersion;
  std::string gblAppPath;   // ends in a backslash
  std::string gblHelpFile;  // gblAppPath + "hlk.chm"
  std::string gblDataPath;  // ends in a backslash
  std::string gblHotkey;    // the hotkey value without its marker
  // A link or a file stood in the data folder's place at start-up: its
  // settings are neither read nor written.
  bool dataFolderRefused = false;
};

}  // namespace hoplark::host
