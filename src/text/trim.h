#pragma once

#include <string_view>

namespace hoplark::text {

// Removes the space character (U+0020) at both ends; tabs, line breaks and
// other white space stay where they are.
std::string_view TrimSpaces(std::string_view text);

}  // namespace hoplark::text
