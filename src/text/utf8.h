#pragma once

#include <cstddef>
#include <optional>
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

struct DecodedCharacter {
  char32_t codePoint;
  std::size_t length;  // in bytes
};

// The one well-formed UTF-8 sequence at `text[at]`; nothing for anything else
// (overlong forms, surrogates, truncated or stray bytes). `at` must be inside
// the text.
std::optional<DecodedCharacter> DecodeAt(std::string_view text, std::size_t at);

// How many UTF-16 code units the text becomes at the Windows boundary: two
// for a character beyond the Basic Multilingual Plane, one for every byte
// that is not part of a valid sequence (it becomes U+FFFD).
std::size_t Utf16Length(std::string_view text);

}  // namespace hoplark::text
