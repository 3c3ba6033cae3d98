#include "update/release_age_reminder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/fake_about.h"

namespace hoplark::update {
namespace {

constexpr const char* kAppFolder = "C:\\Program Files\\Hoplark";
constexpr const char* kProgram = "C:\\Program Files\\Hoplark\\hoplark.exe";
constexpr const char* kUpdater = "C:\\Program Files\\Hoplark\\k-renew.exe";

class ReleaseAgeReminderTest : public ::testing::Test, protected fakes::FakeAbout {
 protected:
  ReleaseAgeReminderTest() {
    disk.folders = {"C:", "C:\\Program Files", kAppFolder};
    values.gblProgramName = "Hoplark";
    values.gblVersion = "2.7.1";
    values.gblAppPath = std::string(kAppFolder) + "\\";
    clock.now = {{2026, 12, 15}, 0, 1, 0};
  }

  void programWritten(platform::LocalDateTime time) { fileTimes.lastWrites[kProgram] = time; }

  // Runs the reminder; true when it ended the program.
  bool remind() {
    return fakes::EndsTheProgram([&] { reminder.CheckReleaseAge(); });
  }

  host::ProcessValues values;
  UpdateCheck updateCheck{updateCheckPorts(), values, {"http://updates.test", "123456789012"}, {}};
  ReleaseAgeReminder reminder{releaseAgePorts(), values, updateCheck};
};

TEST_F(ReleaseAgeReminderTest, AsksFrom31DaysOnEitherSideOfToday) {
  struct Case {
    const char* name;
    platform::LocalDateTime written;
    const char* age;  // nothing: no question
  };
  const std::vector<Case> cases{
      {"23:59 yesterday", {{2026, 12, 14}, 23, 59, 0}, nullptr},
      {"30 days", {{2026, 11, 15}, 0, 0, 0}, nullptr},
      {"31 days", {{2026, 11, 14}, 23, 59, 59}, "31"},
      {"40 days in the future", {{2027, 1, 24}, 8, 0, 0}, "40"},
      {"1,234 days", {{2023, 7, 30}, 12, 0, 0}, "1,234"},
  };
  for (const auto& [name, written, age] : cases) {
    SCOPED_TRACE(name);
    boxes.shown.clear();
    boxes.answers = {7};
    programWritten(written);
    EXPECT_FALSE(remind());
    if (!age) {
      EXPECT_TRUE(boxes.shown.empty());
      continue;
    }
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "Version Check");
    EXPECT_EQ(boxes.shown[0].style, 36u);
    EXPECT_EQ(boxes.shown[0].text, "NOTE: Hoplark version 2.7.1 was compiled on " +
                                       localeFormat.shortDate(written.date) + " and, therefore, is " + age +
                                       " days old.\r\rWould you like to check for a more recent version now?");
  }
  EXPECT_EQ(fileTimes.asked.front(), kProgram);
  EXPECT_TRUE(shell.requests.empty());  // No, every time
}

TEST_F(ReleaseAgeReminderTest, YesRunsTheVariantWhichEndsTheProgramWhenTheUpdaterStarts) {
  programWritten({{2026, 10, 1}, 9, 0, 0});
  boxes.answers = {6};
  EXPECT_TRUE(remind());
  ASSERT_EQ(shell.requests.size(), 1u);
  EXPECT_EQ(shell.requests[0].file, kUpdater);
}

TEST_F(ReleaseAgeReminderTest, YesWithoutUpdaterOpensTheHistoryUnownedAndAsksYouCurrentlyHave) {
  programWritten({{2026, 10, 1}, 9, 0, 0});
  shell.results = {2, 42};
  boxes.answers = {6, 6};
  EXPECT_FALSE(remind());
  ASSERT_EQ(shell.requests.size(), 2u);
  EXPECT_FALSE(shell.requests[1].ownedByHostWindow);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[1].text.rfind("You currently have Hoplark version 2.7.1\r\r", 0), 0u);
}

TEST_F(ReleaseAgeReminderTest, AProgramFileWithoutADateAsksNothing) {
  programFile.name = "renamed.exe";  // no time known for it
  programWritten({{2020, 1, 1}, 0, 0, 0});
  EXPECT_FALSE(remind());
  EXPECT_EQ(fileTimes.asked, std::vector<std::string>{"C:\\Program Files\\Hoplark\\renamed.exe"});
  EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
}  // namespace hoplark::update
