#include "settings/hotkey_value.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "settings/key_codes.h"

namespace hoplark::settings {
namespace {

TEST(WithoutMarker, DropsTheFirstCharacterUnexamined) {
  EXPECT_EQ(WithoutMarker("| X  49"), " X  49");
  EXPECT_EQ(WithoutMarker("# X  49"), " X  49");
  EXPECT_EQ(WithoutMarker("Ж X  49"), " X  49");
  EXPECT_EQ(WithoutMarker("|"), "");
  EXPECT_EQ(WithoutMarker(""), "");
}

TEST(ParseKeyCode, AcceptsDecimalAndAmpersandHexWithBlanksAround) {
  const std::vector<std::pair<std::string, std::optional<unsigned>>> cases{
      {"49", 49}, {"112", 112}, {"0", 0}, {"  65  ", 65}, {"070", 70},
      {"&H70", 112}, {"&h70", 112}, {"&H7b", 123}, {"&h7B", 123}, {" &H74 ", 116}, {"&HFFFF", 0xFFFF},
      {"", std::nullopt}, {"   ", std::nullopt}, {"&H", std::nullopt}, {"&H7G", std::nullopt},
      {"-49", std::nullopt}, {"+49", std::nullopt}, {"4 9", std::nullopt}, {"49a", std::nullopt},
      {"0x70", std::nullopt}, {"&O70", std::nullopt}, {"\t49", std::nullopt}, {"65536", std::nullopt},
      {"99999999999999999999", std::nullopt}, {"&H10000", std::nullopt}, {"٤٩", std::nullopt},
  };
  for (const auto& [text, number] : cases) EXPECT_EQ(ParseKeyCode(text), number) << "text: \"" << text << "\"";
}

TEST(HostHotkeyFromValue, AddsTheBitsOfEitherCaseFlagsAndReadsTheKeyCode) {
  const std::vector<std::pair<std::string, std::optional<HostHotkey>>> cases{
      {" X  49", HostHotkey{2, 49}},             // the default: Ctrl+1
      {"X   &H7B", HostHotkey{1, 123}},          // Alt+F12
      {" XX 65", HostHotkey{6, 65}},             // Ctrl+Shift+A
      {"   X&H70", HostHotkey{8, 112}},          // WinKey+F1
      {"XXXX90", HostHotkey{15, 90}},            // all four + Z
      {"xxxx90", HostHotkey{15, 90}},            // small "x" counts here
      {" x  &h70", HostHotkey{2, 112}},
      {" X  112", HostHotkey{2, 112}},           // F1 in decimal
      {" X  70", HostHotkey{2, 70}},             // the letter F, not F1
      {"YZ!-49", HostHotkey{0, 49}},             // other characters add nothing
      {"    49", HostHotkey{0, 49}},
      {" XX  65", HostHotkey{6, 65}},            // blank before the code ignored
      {"", std::nullopt},
      {" X  ", std::nullopt},                    // flags but no key code text
      {"X49", std::nullopt},                     // too short: no key code text
      {"| X  49", HostHotkey{4, 49}},            // marker kept: every field shifts by one
      {" X  4A", std::nullopt},
  };
  for (const auto& [hotkey, expected] : cases) {
    EXPECT_EQ(HostHotkeyFromValue(hotkey), expected) << "hotkey: \"" << hotkey << "\"";
  }
}

// The rule every account's Hoplark holds a stored value to, since any
// account may write the shared settings file.
TEST(AcceptedHostHotkey, TakesOnlyAModifierWithAKeyOfTheTable) {
  const std::vector<std::pair<std::string, std::optional<HostHotkey>>> cases{
      // Within the rule, in every spelling the host reads.
      {" X  49", HostHotkey{2, 49}},
      {"X   &H7B", HostHotkey{1, 123}},     // Alt+F12, the table's last F key
      {"   X&h70", HostHotkey{8, 112}},     // WinKey+F1
      {" x  112", HostHotkey{2, 112}},      // small "x", F1 in decimal
      {"  X 48", HostHotkey{4, 48}},        // Shift+0
      {"XXXX90", HostHotkey{15, 90}},
      // No modifier: the key would be taken from every program.
      {"    13", std::nullopt},             // Enter
      {"    49", std::nullopt},
      {"YZ!-65", std::nullopt},             // characters other than X set nothing
      {"    &H70", std::nullopt},
      // A modifier with a key outside the table.
      {" X  13", std::nullopt},             // Ctrl+Enter
      {"X   32", std::nullopt},             // Alt+Space
      {" X  &H7C", std::nullopt},           // F13, one past the table's F12
      {" X  47", std::nullopt},             // one below the digits
      {" X  58", std::nullopt},             // one above them
      {" X  64", std::nullopt},             // one below the letters
      {" X  91", std::nullopt},             // the left Windows key, one above Z
      {" X  97", std::nullopt},             // small "a" is no virtual key of the table
      {" X  0", std::nullopt},
      {" X  &HFFFF", std::nullopt},
      // No key at all.
      {" X  ", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [hotkey, expected] : cases) {
    EXPECT_EQ(AcceptedHostHotkey(hotkey), expected) << "hotkey: \"" << hotkey << "\"";
  }
}

TEST(AcceptedHostHotkey, TakesEveryCombinationTheEditorCanSaveAsTheEditorMeantIt) {
  for (const auto& key : KeyTable()) {
    for (unsigned bits = 1; bits < 16; ++bits) {
      const HotkeyChoice choice{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0,
                                std::string(key.name)};
      const HostHotkey meant = HostHotkeyFromChoice(choice);
      EXPECT_EQ(meant, (HostHotkey{bits, key.virtualKey})) << key.name << " " << bits;
      EXPECT_EQ(AcceptedHostHotkey(WithoutMarker(BuildHotkeyValue(choice))), meant) << key.name << " " << bits;
    }
  }
}

TEST(HotkeyChoiceFromValue, CountsOnlyCapitalFlagsAndExactCodeTexts) {
  const std::vector<std::pair<std::string, HotkeyChoice>> cases{
      {" X  49", {false, true, false, false, "1"}},
      {"X   &H7B", {true, false, false, false, "F12"}},
      {"XXXX90", {true, true, true, true, "Z"}},
      {" XX 65", {false, true, true, false, "A"}},
      {"xXxX 48 ", {false, true, false, true, "0"}},  // small "x" does not count
      {" X  112", {false, true, false, false, ""}},   // decimal F1 names no key
      {" X  &h70", {false, true, false, false, ""}},
      {" X  70", {false, true, false, false, "F"}},
      {" X  ", {false, true, false, false, ""}},
      {"", {}},
  };
  for (const auto& [hotkey, expected] : cases) {
    EXPECT_EQ(HotkeyChoiceFromValue(hotkey), expected) << "hotkey: \"" << hotkey << "\"";
  }
}

TEST(BuildHotkeyValue, WritesMarkerFourFlagsAndTheKeyCodeText) {
  const std::vector<std::pair<HotkeyChoice, std::string>> cases{
      {{false, true, false, false, "1"}, "| X  49"},
      {{true, false, false, false, "F12"}, "|X   &H7B"},
      {{false, true, true, false, "A"}, "| XX 65"},
      {{false, false, false, true, "F1"}, "|   X&H70"},
      {{true, true, true, true, "Z"}, "|XXXX90"},
      {{true, true, false, false, "F5"}, "|XX  &H74"},
      {{false, true, false, false, ""}, "| X  "},     // no key chosen
      {{false, false, false, false, "a"}, "|    65"},
  };
  for (const auto& [choice, value] : cases) EXPECT_EQ(BuildHotkeyValue(choice), value);
}

TEST(HotkeyValue, EditorSaveOfTheStoredValueReproducesItOrNormalisesIt) {
  // What the editor writes back after opening on a stored value unchanged.
  EXPECT_EQ(BuildHotkeyValue(HotkeyChoiceFromValue(WithoutMarker("| X  49"))), "| X  49");
  EXPECT_EQ(BuildHotkeyValue(HotkeyChoiceFromValue(WithoutMarker("|XX  &H74"))), "|XX  &H74");
  EXPECT_EQ(BuildHotkeyValue(HotkeyChoiceFromValue(WithoutMarker("|xX  65"))), "| X  65");
  EXPECT_EQ(BuildHotkeyValue(HotkeyChoiceFromValue(WithoutMarker("| X  112"))), "| X  ");
}

}  // namespace
}  // namespace hoplark::settings
