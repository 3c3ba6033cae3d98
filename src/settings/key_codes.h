#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace hoplark::settings {

// One of the 48 keys a hotkey can use: F1 to F12, the digits and the letters.
struct KeyEntry {
  std::string_view name;      // as the editor shows it: "F1", "1", "A"
  std::string_view codeText;  // as the settings value holds it: "&H70", "49", "65"
  unsigned virtualKey;
};

// The keys in the order of the editor's key buttons: F1 to F12, the digits
// 1 to 9 and 0, then A to Z. An entry's position is its button index.
std::span<const KeyEntry> KeyTable();

// The key code text of the key called `name`; empty when there is none.
// The name is compared whole: letters in either case, "F1" only with a
// capital F, no blanks removed.
std::string KeyNameToCode(std::string_view name);

// The key name (upper case) whose key code text is exactly `code` after the
// blanks at both ends are removed; empty when there is none.
std::string KeyCodeToName(std::string_view code);

// The key name of the editor's key button `index` (0 to 47).
std::optional<std::string_view> KeyNameOfButton(std::size_t index);

// The button index of the key called `name` (as KeyCodeToName gives it).
std::optional<std::size_t> ButtonOfKeyName(std::string_view name);

}  // namespace hoplark::settings
