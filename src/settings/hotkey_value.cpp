#include "settings/hotkey_value.h"

#include <array>

#include "settings/key_codes.h"
#include "text/trim.h"
#include "text/utf8.h"

namespace hoplark::settings {
namespace {

constexpr std::size_t kFlagCount = 4;

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

unsigned DigitValue(char c) {
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
  return static_cast<unsigned>(c - 'A' + 10);
}

std::optional<unsigned> ParseDigits(std::string_view digits, unsigned base) {
  constexpr unsigned kLargest = 0xFFFF;
  if (digits.empty()) return std::nullopt;
  unsigned value = 0;
  for (const char c : digits) {
    const bool valid = base == 16 ? IsHexDigit(c) : (c >= '0' && c <= '9');
    if (!valid) return std::nullopt;
    value = value * base + DigitValue(c);
    if (value > kLargest) return std::nullopt;
  }
  return value;
}

// The flag characters 1 to 4, each tested with `isSet`.
template <typename Test>
std::array<bool, kFlagCount> ReadFlags(std::string_view hotkey, Test isSet) {
  std::array<bool, kFlagCount> flags{};
  for (std::size_t i = 0; i < kFlagCount; ++i) flags[i] = isSet(text::CharacterAt(hotkey, i + 1));
  return flags;
}

std::string_view KeyCodeText(std::string_view hotkey) {
  return text::DropCharacters(hotkey, kFlagCount);
}

}  // namespace

std::string WithoutMarker(std::string_view value) {
  return std::string(text::DropCharacters(value, 1));
}

std::optional<unsigned> ParseKeyCode(std::string_view codeText) {
  const auto trimmed = text::TrimSpaces(codeText);
  if (trimmed.size() >= 2 && trimmed[0] == '&' && (trimmed[1] == 'H' || trimmed[1] == 'h')) {
    return ParseDigits(trimmed.substr(2), 16);
  }
  return ParseDigits(trimmed, 10);
}

std::optional<HostHotkey> HostHotkeyFromValue(std::string_view hotkey) {
  const auto keyCode = ParseKeyCode(KeyCodeText(hotkey));
  if (!keyCode) return std::nullopt;
  const auto flags = ReadFlags(hotkey, [](std::string_view c) { return c == "X" || c == "x"; });
  constexpr std::array<unsigned, kFlagCount> kBits{kModAlt, kModCtrl, kModShift, kModWinKey};
  HostHotkey result{0, *keyCode};
  for (std::size_t i = 0; i < kFlagCount; ++i) {
    if (flags[i]) result.modifiers += kBits[i];
  }
  return result;
}

bool HasModifier(const HostHotkey& hotkey) {
  return (hotkey.modifiers & (kModAlt | kModCtrl | kModShift | kModWinKey)) != 0;
}

bool HasTableKey(const HostHotkey& hotkey) {
  for (const auto& key : KeyTable()) {
    if (key.virtualKey == hotkey.virtualKey) return true;
  }
  return false;
}

bool IsAcceptedHotkey(const HostHotkey& hotkey) { return HasModifier(hotkey) && HasTableKey(hotkey); }

std::optional<HostHotkey> AcceptedHostHotkey(std::string_view hotkey) {
  const auto parsed = HostHotkeyFromValue(hotkey);
  if (!parsed || !IsAcceptedHotkey(*parsed)) return std::nullopt;
  return parsed;
}

HotkeyChoice HotkeyChoiceFromValue(std::string_view hotkey) {
  const auto flags = ReadFlags(hotkey, [](std::string_view c) { return c == "X"; });
  return HotkeyChoice{flags[0], flags[1], flags[2], flags[3], KeyCodeToName(KeyCodeText(hotkey))};
}

HostHotkey HostHotkeyFromChoice(const HotkeyChoice& choice) {
  HostHotkey result;
  if (choice.alt) result.modifiers |= kModAlt;
  if (choice.ctrl) result.modifiers |= kModCtrl;
  if (choice.shift) result.modifiers |= kModShift;
  if (choice.winKey) result.modifiers |= kModWinKey;
  if (const auto code = ParseKeyCode(KeyNameToCode(choice.keyName))) result.virtualKey = *code;
  return result;
}

std::string BuildHotkeyValue(const HotkeyChoice& choice) {
  std::string value = "|";
  for (const bool flag : {choice.alt, choice.ctrl, choice.shift, choice.winKey}) {
    value += flag ? 'X' : ' ';
  }
  return value + KeyNameToCode(choice.keyName);
}

}  // namespace hoplark::settings
