#pragma once

#include <string>
#include <string_view>

namespace hoplark::update {

inline constexpr std::string_view kRightsMessageTitle = "Administrator Privileges Error";
inline constexpr std::string_view kRightsMessageText =
    "ERROR: Although some updates may exist, you must be logged in "
    "as an 'Administrator' of this system to make any updates.  "
    "Please log in as a system 'Administrator' and try again.  ";

inline constexpr std::string_view kVersionQuestionTitle = "Version Check";

// How the version question begins: the menu's check and the release-age
// reminder have always worded it differently.
enum class VersionQuestionOpening { YouCurrentHave, YouCurrentlyHave };

std::string VersionQuestionText(VersionQuestionOpening opening, std::string_view programName,
                                std::string_view version);

inline constexpr std::string_view kBrowserMessageTitle = "Error Launching Browser";

// Ends with the release-history address, so the user can type it.
std::string BrowserMessageText(std::string_view historyAddress);

}  // namespace hoplark::update
