#pragma once

#include <optional>
#include <string>

namespace hoplark::platform::win32 {

// A fresh folder for one download of the setup program, which other users
// cannot write: always made new by this call (never an existing one taken
// over), under a random name.
// - Not elevated: in %LOCALAPPDATA%\Hoplark\Update\, the user's own.
// - Elevated: directly in %ProgramData%, with a protected access list of
//   SYSTEM and Administrators only, and checked to be a real folder, not a
//   reparse point (the elevated user's %TEMP% is writable by the same
//   user's unelevated processes).
// Nothing when no such folder could be made.
std::optional<std::wstring> CreateDownloadFolder(bool elevated);

}  // namespace hoplark::platform::win32
