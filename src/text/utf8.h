#pragma once

#include <cstddef>
#include <string_view>

// Portable text is UTF-8. The program's rules count positions in characters
// (code points), as the user sees them, never in bytes.
namespace hoplark::text {

// The first `count` characters of `text` (all of it when it is shorter).
std::string_view FirstCharacters(std::string_view text, std::size_t count);

// `text` without its first `count` characters (empty when it is shorter).
std::string_view DropCharacters(std::string_view text, std::size_t count);

// The character at 1-based `position`, empty when the text is shorter.
std::string_view CharacterAt(std::string_view text, std::size_t position);

}  // namespace hoplark::text
