#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/failure.h"

namespace hoplark::host {

// The shared data folder is one any account may have made, and its maker
// could put a link in its place: then another account's Hoplark would read
// and write wherever the link leads, with that account's rights. A link or a
// file in the folder's place is refused, and the program goes on as with an
// unwritable folder.

inline constexpr std::string_view kRefusedDataFolderTitle = "Hoplark";

// The folder may have been replaced since start-up: every read and write in
// it is checked again by the adapter, with the folder held meanwhile, and a
// refused write fails with platform::kRefusedPlaceError.

// The failure of a write of the settings as the user is told it: a refused
// place in the program's own words (RefusedDataFolderFailure), any other as
// the system gave it.
std::optional<platform::Failure> SettingsWriteFailure(std::optional<platform::Failure> failure);

// What the user is told once at start-up when the folder is refused.
std::string RefusedDataFolderText(std::string_view dataPath);

// The failure a refused write reports (ERROR_REPARSE_POINT_ENCOUNTERED).
platform::Failure RefusedDataFolderFailure();

}  // namespace hoplark::host
