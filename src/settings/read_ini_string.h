#pragma once

#include <string>
#include <string_view>

#include "platform/profile.h"

namespace hoplark::settings {

// The longest value a read gives back, in characters; longer values are cut.
inline constexpr std::size_t kLongestIniValue = 254;

// The entry's value, or `defaultValue` when the entry (or the file) is
// missing, cut to its first 254 characters. An empty entry gives the empty
// text, not the default.
std::string ReadIniString(platform::Profile& profile, std::string_view section,
                          std::string_view key, std::string_view defaultValue,
                          std::string_view file);

}  // namespace hoplark::settings
