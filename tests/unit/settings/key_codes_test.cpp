#include "settings/key_codes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace hoplark::settings {
namespace {

TEST(KeyTable, HoldsTheFortyEightKeysInButtonOrder) {
  const auto keys = KeyTable();
  ASSERT_EQ(keys.size(), 48u);
  // Button rows: F1 to F12, the digits 1 to 9 and 0, the letters A to Z.
  std::string names;
  for (const auto& key : keys) names += std::string(key.name) + " ";
  EXPECT_EQ(names,
            "F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 F11 F12 1 2 3 4 5 6 7 8 9 0 "
            "A B C D E F G H I J K L M N O P Q R S T U V W X Y Z ");
}

TEST(KeyTable, CodeTextsFollowTheirForms) {
  for (const auto& key : KeyTable()) {
    SCOPED_TRACE(std::string(key.name));
    if (key.name.size() > 1) {  // function keys: "&H" and two capital hex digits
      char expected[8];
      std::snprintf(expected, sizeof expected, "&H%02X", key.virtualKey);
      EXPECT_EQ(key.codeText, expected);
      EXPECT_EQ(key.virtualKey, 111u + std::stoul(std::string(key.name.substr(1))));
    } else {  // digits and letters: the character's code in decimal
      EXPECT_EQ(key.virtualKey, static_cast<unsigned>(key.name[0]));
      EXPECT_EQ(key.codeText, std::to_string(key.virtualKey));
    }
  }
}

TEST(KeyNameToCode, ConvertsNamesComparedWhole) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"0", "48"}, {"9", "57"}, {"A", "65"}, {"Z", "90"},
      {"a", "65"}, {"f", "70"}, {"z", "90"},          // letters in either case
      {"F1", "&H70"}, {"F10", "&H79"}, {"F12", "&H7B"},
      {"f1", ""}, {"F13", ""}, {"F0", ""}, {"F01", ""},  // function keys only as listed
      {" A", ""}, {"A ", ""}, {"", ""}, {"AB", ""}, {"?", ""}, {"Ä", ""},
  };
  for (const auto& [name, code] : cases) EXPECT_EQ(KeyNameToCode(name), code) << "name: \"" << name << "\"";
}

TEST(KeyCodeToName, RecognisesOnlyTheExactCodeTexts) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"48", "0"}, {"49", "1"}, {"65", "A"}, {"70", "F"}, {"90", "Z"},
      {"&H70", "F1"}, {"&H79", "F10"}, {"&H7A", "F11"}, {"&H7B", "F12"},
      {" 65 ", "A"}, {"  &H74", "F5"},                   // blanks at the ends go
      {"112", ""}, {"&h70", ""}, {"&H7a", ""}, {"065", ""},
      {"", ""}, {"\t65", ""}, {"6 5", ""}, {"47", ""}, {"91", ""}, {"&H7C", ""},
  };
  for (const auto& [code, name] : cases) EXPECT_EQ(KeyCodeToName(code), name) << "code: \"" << code << "\"";
}

TEST(KeyCodes, ConversionsRoundTripForEveryKey) {
  for (const auto& key : KeyTable()) {
    EXPECT_EQ(KeyCodeToName(KeyNameToCode(key.name)), key.name);
    std::string lower(key.name);
    for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.size() == 1) {
      EXPECT_EQ(KeyCodeToName(KeyNameToCode(lower)), key.name);
    }
  }
}

TEST(KeyButtons, MapIndexesAndNamesBothWays) {
  EXPECT_EQ(KeyNameOfButton(0), "F1");
  EXPECT_EQ(KeyNameOfButton(11), "F12");
  EXPECT_EQ(KeyNameOfButton(12), "1");
  EXPECT_EQ(KeyNameOfButton(21), "0");
  EXPECT_EQ(KeyNameOfButton(22), "A");
  EXPECT_EQ(KeyNameOfButton(47), "Z");
  EXPECT_EQ(KeyNameOfButton(48), std::nullopt);
  for (std::size_t index = 0; index < 48; ++index) EXPECT_EQ(ButtonOfKeyName(*KeyNameOfButton(index)), index);
  EXPECT_EQ(ButtonOfKeyName("a"), std::nullopt);
  EXPECT_EQ(ButtonOfKeyName(""), std::nullopt);
}

}  // namespace
}  // namespace hoplark::settings
