#pragma once

#include <string>
#include <string_view>

namespace hoplark::text {

// Lower-cases UTF-8 text by the simple (one-to-one) case mapping of ASCII,
// Latin-1, Latin Extended-A, Greek and Cyrillic. Every other character, and
// every byte that is not part of a valid sequence, stays as it is.
std::string ToLowerCase(std::string_view text);

}  // namespace hoplark::text
