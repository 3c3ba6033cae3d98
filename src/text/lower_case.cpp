#include "text/lower_case.h"

#include "text/utf8.h"

#include <cstddef>

namespace hoplark::text {
namespace {

void Encode(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool In(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }
bool IsEven(char32_t c) { return c % 2 == 0; }

char32_t ToLower(char32_t c) {
  // ASCII and Latin-1 (the multiplication sign sits among the capitals).
  if (In(c, U'A', U'Z')) return c + 0x20;
  if (In(c, 0xC0, 0xDE) && c != 0xD7) return c + 0x20;
  // Latin Extended-A: capital and small letters alternate, with two shifts.
  if (c == 0x130) return U'i';
  if (c == 0x178) return 0xFF;
  if ((In(c, 0x100, 0x137) || In(c, 0x14A, 0x177)) && IsEven(c)) return c + 1;
  if ((In(c, 0x139, 0x148) || In(c, 0x179, 0x17E)) && !IsEven(c)) return c + 1;
  // Greek.
  if (c == 0x386) return 0x3AC;
  if (In(c, 0x388, 0x38A)) return c + 0x25;
  if (c == 0x38C) return 0x3CC;
  if (In(c, 0x38E, 0x38F)) return c + 0x3F;
  if (In(c, 0x391, 0x3A1) || In(c, 0x3A3, 0x3AB)) return c + 0x20;
  // Cyrillic.
  if (In(c, 0x400, 0x40F)) return c + 0x50;
  if (In(c, 0x410, 0x42F)) return c + 0x20;
  if (c == 0x4C0) return 0x4CF;
  if ((In(c, 0x460, 0x481) || In(c, 0x48A, 0x4BF) || In(c, 0x4D0, 0x52F)) && IsEven(c)) return c + 1;
  if (In(c, 0x4C1, 0x4CE) && !IsEven(c)) return c + 1;
  return c;
}

}  // namespace

std::string ToLowerCase(std::string_view text) {
  std::string lower;
  lower.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    if (const auto decoded = DecodeAt(text, at)) {
      Encode(ToLower(decoded->codePoint), lower);
      at += decoded->length;
    } else {
      lower += text[at++];
    }
  }
  return lower;
}

}  // namespace hoplark::text
