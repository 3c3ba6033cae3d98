#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/lower_case.h"
#include "text/trim.h"
#include "text/utf8.h"

namespace hoplark::text {
namespace {

TEST(ToLowerCase, LowersTheCoveredScriptsAndLeavesEverythingElse) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"ABC xyz 09", "abc xyz 09"},
      {"ÀÉÎÕÜÝÞ", "àéîõüýþ"},
      {"×ß÷ÿ", "×ß÷ÿ"},                  // no capital or already small
      {"ĀĆĐĘĞĲĹŁŃŊŐŒŚŠŦŮŴŶŸŹŻŽ", "āćđęğĳĺłńŋőœśšŧůŵŷÿźżž"},
      {"İĸŉſ", "iĸŉſ"},                   // the odd ones of Latin Extended-A
      {"ΑΒΓΔΩΆΈΉΊΌΎΏΪΫ", "αβγδωάέήίόύώϊϋ"},
      {"ЁЂЏАЯҐҒӀӁӐӸԮ", "ёђџаяґғӏӂӑӹԯ"},
      {"ǅ中文Ⅻ😀", "ǅ中文Ⅻ😀"},           // outside the covered blocks
      {"\xC3", "\xC3"},                   // truncated sequence
      {"A\xFF" "B", "a\xFF" "b"},         // stray byte
      {"\xC0\x81", "\xC0\x81"},           // overlong form
      {"\xED\xA0\x80", "\xED\xA0\x80"},   // surrogate
  };
  for (const auto& [input, lower] : cases) {
    EXPECT_EQ(ToLowerCase(input), lower) << "input: \"" << input << "\"";
  }
}

TEST(TrimSpaces, RemovesOnlySpacesAtBothEnds) {
  EXPECT_EQ(TrimSpaces("  a b  "), "a b");
  EXPECT_EQ(TrimSpaces("\ta\r\n "), "\ta\r\n");
  EXPECT_EQ(TrimSpaces("   "), "");
  EXPECT_EQ(TrimSpaces(""), "");
}

TEST(Utf8Positions, CountCharactersNotBytes) {
  const std::string text = "Ü|Ж€😀z";
  EXPECT_EQ(FirstCharacters(text, 2), "Ü|");
  EXPECT_EQ(DropCharacters(text, 3), "€😀z");
  EXPECT_EQ(CharacterAt(text, 5), "😀");
  EXPECT_EQ(CharacterAt(text, 7), "");
  EXPECT_EQ(CharacterAt(text, 0), "");
  EXPECT_EQ(DropCharacters(text, 99), "");
  // Stray continuation bytes stay with the character before them.
  EXPECT_EQ(FirstCharacters("\x80\x80" "a", 1), "\x80\x80");
  EXPECT_EQ(DropCharacters("a\x80" "b", 1), "b");
}

TEST(Utf16Length, CountsTheUnitsWindowsWillSee) {
  const std::vector<std::pair<std::string, std::size_t>> cases{
      {"", 0},
      {"abc", 3},
      {"Ü|Ж€", 4},           // two- and three-byte characters: one unit each
      {"😀z", 3},            // beyond the Basic Multilingual Plane: a surrogate pair
      {"a\xFF" "b", 3},      // a stray byte becomes one replacement character
      {"\xF0\x9F\x98", 3},  // each byte of a broken sequence counts: never too few
  };
  for (const auto& [input, units] : cases) {
    EXPECT_EQ(Utf16Length(input), units) << "input: \"" << input << "\"";
  }
}

}  // namespace
}  // namespace hoplark::text
