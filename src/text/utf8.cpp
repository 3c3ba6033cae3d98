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

}  // namespace hoplark::text
