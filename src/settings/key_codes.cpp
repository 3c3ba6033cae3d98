#include "settings/key_codes.h"

#include <array>

#include "text/trim.h"

namespace hoplark::settings {
namespace {

constexpr std::array<KeyEntry, 48> kKeys{{
    {"F1", "&H70", 112}, {"F2", "&H71", 113}, {"F3", "&H72", 114}, {"F4", "&H73", 115},
    {"F5", "&H74", 116}, {"F6", "&H75", 117}, {"F7", "&H76", 118}, {"F8", "&H77", 119},
    {"F9", "&H78", 120}, {"F10", "&H79", 121}, {"F11", "&H7A", 122}, {"F12", "&H7B", 123},
    {"1", "49", 49}, {"2", "50", 50}, {"3", "51", 51}, {"4", "52", 52}, {"5", "53", 53},
    {"6", "54", 54}, {"7", "55", 55}, {"8", "56", 56}, {"9", "57", 57}, {"0", "48", 48},
    {"A", "65", 65}, {"B", "66", 66}, {"C", "67", 67}, {"D", "68", 68}, {"E", "69", 69},
    {"F", "70", 70}, {"G", "71", 71}, {"H", "72", 72}, {"I", "73", 73}, {"J", "74", 74},
    {"K", "75", 75}, {"L", "76", 76}, {"M", "77", 77},
    {"N", "78", 78}, {"O", "79", 79}, {"P", "80", 80}, {"Q", "81", 81}, {"R", "82", 82},
    {"S", "83", 83}, {"T", "84", 84}, {"U", "85", 85}, {"V", "86", 86}, {"W", "87", 87},
    {"X", "88", 88}, {"Y", "89", 89}, {"Z", "90", 90},
}};

}  // namespace

std::span<const KeyEntry> KeyTable() { return kKeys; }

std::string KeyNameToCode(std::string_view name) {
  // A single small letter names the same key as its capital; "f1" names none.
  std::string wanted(name);
  if (wanted.size() == 1 && wanted[0] >= 'a' && wanted[0] <= 'z') {
    wanted[0] = static_cast<char>(wanted[0] - 'a' + 'A');
  }
  for (const auto& key : kKeys) {
    if (key.name == wanted) return std::string(key.codeText);
  }
  return {};
}

std::string KeyCodeToName(std::string_view code) {
  const auto trimmed = text::TrimSpaces(code);
  for (const auto& key : kKeys) {
    if (key.codeText == trimmed) return std::string(key.name);
  }
  return {};
}

std::optional<std::string_view> KeyNameOfButton(std::size_t index) {
  if (index >= kKeys.size()) return std::nullopt;
  return kKeys[index].name;
}

std::optional<std::size_t> ButtonOfKeyName(std::string_view name) {
  for (std::size_t index = 0; index < kKeys.size(); ++index) {
    if (kKeys[index].name == name) return index;
  }
  return std::nullopt;
}

}  // namespace hoplark::settings
