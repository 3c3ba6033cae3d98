#include "text/utf8.h"

namespace hoplark::text {
namespace {

bool IsContinuationByte(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Byte offset where the character after the first `count` characters starts.
// A stray continuation byte counts with the character before it, so invalid
// input is never split inside a sequence and never read past its end.
std::size_t OffsetAfter(std::string_view text, std::size_t count) {
  std::size_t offset = 0;
  for (std::size_t seen = 0; seen < count && offset < text.size(); ++seen) {
    ++offset;
    while (offset < text.size() && IsContinuationByte(text[offset])) ++offset;
  }
  return offset;
}

}  // namespace

std::string_view FirstCharacters(std::string_view text, std::size_t count) {
  return text.substr(0, OffsetAfter(text, count));
}

std::string_view DropCharacters(std::string_view text, std::size_t count) {
  return text.substr(OffsetAfter(text, count));
}

std::string_view CharacterAt(std::string_view text, std::size_t position) {
  if (position == 0) return {};
  return FirstCharacters(DropCharacters(text, position - 1), 1);
}

std::optional<DecodedCharacter> DecodeAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  char32_t value = 0;
  char32_t minimum = 0;
  if (lead < 0x80) return DecodedCharacter{lead, 1};
  if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1Fu, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0Fu, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07u, minimum = 0x10000;
  } else {
    return std::nullopt;
  }
  if (at + length > text.size()) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
    value = (value << 6) | (byte(i) & 0x3Fu);
  }
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
  return DecodedCharacter{value, length};
}

std::size_t Utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (std::size_t at = 0; at < text.size();) {
    const auto decoded = DecodeAt(text, at);
    units += decoded && decoded->codePoint >= 0x10000 ? 2 : 1;
    at += decoded ? decoded->length : 1;
  }
  return units;
}

}  // namespace hoplark::text
