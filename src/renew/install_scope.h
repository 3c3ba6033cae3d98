#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hoplark::renew {

// Who the copy of Hoplark in the updater's folder belongs to: an install for
// everyone (Machine), one for the user alone (User), or no install at all
// (Portable: an unpacked folder, which the updater never overwrites).
enum class InstallScope { Machine, User, Portable };

// The scope whose recorded install folder is the updater's own folder.
// Machine is asked first, so that a user's own record can never turn an
// install for everyone into one of theirs. Folders are compared without
// regard to case or a trailing backslash, as Windows compares them.
InstallScope ScopeOfFolder(std::string_view updaterFolder, const std::optional<std::string>& machineFolder,
                           const std::optional<std::string>& userFolder);

// Setup's switches for a silent install in `scope` (Machine or User).
std::string_view SetupArguments(InstallScope scope);

}  // namespace hoplark::renew
