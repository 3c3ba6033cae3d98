#pragma once

#include <optional>
#include <string>
#include <string_view>

// The stored text of one hotkey: a marker ("|"), four flags for Alt, Ctrl,
// Shift and WinKey ("X" when set, a blank when not) and the key code text
// ("49" for the digit 1, "&H70" for F1). The program keeps it without its
// marker (the value of `gblHotkey`), so the flags are characters 1 to 4 and
// the key code text starts at character 5.
namespace hoplark::settings {

inline constexpr std::string_view kDefaultHotkeyValue = "| X  49";  // Ctrl+1

// Modifier bits as the system's hotkey registration takes them.
inline constexpr unsigned kModAlt = 1;
inline constexpr unsigned kModCtrl = 2;
inline constexpr unsigned kModShift = 4;
inline constexpr unsigned kModWinKey = 8;

// The value less its first character, which is dropped unexamined.
std::string WithoutMarker(std::string_view value);

// --- The host's reading: what to register ---------------------------------

struct HostHotkey {
  unsigned modifiers = 0;
  unsigned virtualKey = 0;
  friend bool operator==(const HostHotkey&, const HostHotkey&) = default;
};

// The key code text as a number: decimal digits, or "&H" and hexadecimal
// digits (either case); blanks around it are ignored. Nothing for any other
// text, the empty text included, or for a number above 0xFFFF.
std::optional<unsigned> ParseKeyCode(std::string_view codeText);

// Flags count when they are "X" in either case. Nothing when the key code
// text is no number: then no hotkey is registered.
std::optional<HostHotkey> HostHotkeyFromValue(std::string_view hotkey);

// The one rule for a hotkey, wherever it comes from (the editor, the shared
// settings file that any account may write): at least one of Alt, Ctrl,
// Shift and WinKey, and a key of the key-code table. A system-wide hotkey
// takes its key away from every program in the session, so a bare key
// (Enter, say) is never one.
bool HasModifier(const HostHotkey& hotkey);
bool HasTableKey(const HostHotkey& hotkey);
bool IsAcceptedHotkey(const HostHotkey& hotkey);

// The host's hotkey from a stored value, only when it keeps to that rule:
// nothing means the stored value is damaged.
std::optional<HostHotkey> AcceptedHostHotkey(std::string_view hotkey);

// --- The editor's reading and the value it builds --------------------------

struct HotkeyChoice {
  bool alt = false;
  bool ctrl = false;
  bool shift = false;
  bool winKey = false;
  std::string keyName;  // a key name of the key-code table, or empty
  friend bool operator==(const HotkeyChoice&, const HotkeyChoice&) = default;
};

// Flags count only as an exact capital "X"; the key is named only when the
// key code text is one of the table's texts exactly.
HotkeyChoice HotkeyChoiceFromValue(std::string_view hotkey);

// The combination a choice stands for; key code 0 when no key of the table
// is named.
HostHotkey HostHotkeyFromChoice(const HotkeyChoice& choice);

// The whole value, marker included, for a choice. An empty or unknown key
// name gives an empty key code text.
std::string BuildHotkeyValue(const HotkeyChoice& choice);

}  // namespace hoplark::settings
