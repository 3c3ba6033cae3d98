#include "update/release_age.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace hoplark::update {
namespace {

using platform::CivilDate;

TEST(ReleaseAgeTest, CountsCalendarDaysEitherWay) {
  struct Case {
    const char* name;
    CivilDate file, today;
    long long days;
  };
  const std::vector<Case> cases{
      {"same day", {2026, 12, 15}, {2026, 12, 15}, 0},
      {"yesterday", {2026, 12, 14}, {2026, 12, 15}, 1},
      {"30 days", {2026, 11, 15}, {2026, 12, 15}, 30},
      {"31 days", {2026, 11, 14}, {2026, 12, 15}, 31},
      {"40 days in the future", {2027, 1, 24}, {2026, 12, 15}, 40},
      {"across a month end", {2026, 1, 31}, {2026, 2, 1}, 1},
      {"across a year end", {2026, 12, 31}, {2027, 1, 1}, 1},
      {"29 February of a leap year", {2024, 2, 28}, {2024, 3, 1}, 2},
      {"no 29 February in 2100", {2100, 2, 28}, {2100, 3, 1}, 1},
      {"a leap year through", {2024, 1, 1}, {2025, 1, 1}, 366},
      {"years old", {2023, 8, 20}, {2026, 12, 15}, 1213},
  };
  for (const auto& [name, file, today, days] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ReleaseAgeInDays(file, today), days);
  }
}

TEST(ReleaseAgeTest, ADateThatIsNoDateGivesNoAge) {
  EXPECT_EQ(ReleaseAgeInDays({2026, 2, 29}, {2026, 12, 15}), std::nullopt);
  EXPECT_EQ(ReleaseAgeInDays({2026, 12, 15}, {2026, 13, 1}), std::nullopt);
  EXPECT_EQ(ReleaseAgeInDays({2026, 0, 1}, {2026, 12, 15}), std::nullopt);
}

TEST(ReleaseAgeTest, TheProgramFileIsTheRunningNameWithExe) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"hoplark.exe", "C:\\Hoplark\\hoplark.exe"},
      {"HOPLARK.EXE", "C:\\Hoplark\\HOPLARK.exe"},
      {"hoplark", "C:\\Hoplark\\hoplark.exe"},
      {"hop.lark.exe", "C:\\Hoplark\\hop.lark.exe"},
  };
  for (const auto& [name, path] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ProgramFilePath("C:\\Hoplark\\", name), path);
  }
}

TEST(ReleaseAgeTest, TheQuestionNamesVersionDateAndAge) {
  EXPECT_EQ(ReleaseAgeQuestionText("Hoplark", "2.7.1", "11/14/2026", "1,234"),
            "NOTE: Hoplark version 2.7.1 was compiled on 11/14/2026 and, therefore, is 1,234 days old.\r\r"
            "Would you like to check for a more recent version now?");
}

}  // namespace
}  // namespace hoplark::update
