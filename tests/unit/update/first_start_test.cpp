#include "update/first_start.h"

#include <gtest/gtest.h>

#include <string>

#include "fakes/data_folder.h"
#include "fakes/fake_about.h"

namespace hoplark::update {
namespace {

using fakes::kDataFolder;
const std::string kRecord = fakes::kDataPath + "first-start.done";

class FirstStartTest : public ::testing::Test, protected fakes::FakeAbout {
 protected:
  FirstStartTest() {
    disk.folders = {"C:", fakes::kCommonAppData, kDataFolder, "C:\\Hoplark"};
    values.gblProgramName = "Hoplark";
    values.gblVersion = "1.0.0";
    values.gblAppPath = "C:\\Hoplark\\";
    values.gblDataPath = fakes::kDataPath;
    // A release old enough for the question.
    fileTimes.lastWrites["C:\\Hoplark\\hoplark.exe"] = {{2026, 1, 1}, 12, 0, 0};
    clock.now = {{2026, 12, 15}, 9, 30, 0};
    boxes.onShow = [this] { recordedWhenAsked = disk.hasFile(kRecord); };
  }

  // Runs one start's reminder step; true when it ended the program.
  bool start() {
    return fakes::EndsTheProgram([&] { RunReleaseAgeReminderOnFirstStart(firstStartPorts(), values, reminder); });
  }

  host::ProcessValues values;
  UpdateCheck updateCheck{updateCheckPorts(), values, {"http://updates.test", "123456789012"}, {}};
  ReleaseAgeReminder reminder{releaseAgePorts(), values, updateCheck};
  bool recordedWhenAsked = false;
};

TEST_F(FirstStartTest, TheFirstStartIsRecordedBeforeTheQuestionAndTheNextStartAsksNothing) {
  boxes.answers = {7};
  EXPECT_FALSE(start());
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_TRUE(recordedWhenAsked);
  EXPECT_EQ(disk.files[kRecord], "2026-12-15 09:30:00");

  EXPECT_FALSE(start());
  EXPECT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(textFiles.writes.size(), 1u);
}

TEST_F(FirstStartTest, AStartEndedByTheUpdaterIsStillRecorded) {
  boxes.answers = {6};
  EXPECT_TRUE(start());
  EXPECT_TRUE(disk.hasFile(kRecord));
  EXPECT_FALSE(start());
  EXPECT_EQ(boxes.shown.size(), 1u);
}

// Before the host window exists the question and the consent prompt would
// have no owner, and the prompt would only flash on the taskbar.
TEST_F(FirstStartTest, TheQuestionAndTheConsentPromptHaveAnOwnerWindowThatGoesAfterThem) {
  // A machine-wide install: the probe cannot be written into the program
  // folder, so the updater is started elevated.
  disk.folders.erase("C:\\Hoplark");
  disk.files["C:\\Hoplark\\k-renew.exe"] = "MZ";
  bool ownerAtQuestion = false;
  bool ownerAtPrompt = false;
  boxes.onShow = [&] { ownerAtQuestion = promptOwner.present; };
  shell.onOpen = [&] { ownerAtPrompt = promptOwner.present; };
  for (const auto [answer, ended] : {std::pair{6, true}, std::pair{7, false}}) {
    SCOPED_TRACE(answer);
    disk.files.erase(kRecord);
    promptOwner.made = 0;
    ownerAtQuestion = ownerAtPrompt = false;
    shell.verbs.clear();
    boxes.answers = {answer};
    EXPECT_EQ(start(), ended);
    EXPECT_TRUE(ownerAtQuestion);
    EXPECT_EQ(shell.verbs, ended ? std::vector<std::string>{"runas"} : std::vector<std::string>{});
    EXPECT_EQ(ownerAtPrompt, ended);
    EXPECT_EQ(promptOwner.made, 1);
    EXPECT_FALSE(promptOwner.present) << "the owner outlives its prompts";
  }
  // No reminder, no owner.
  EXPECT_FALSE(start());
  EXPECT_EQ(promptOwner.made, 1);
}

TEST_F(FirstStartTest, WithoutARecordThereIsNoReminderEither) {
  textFiles.failWrites = true;
  EXPECT_FALSE(start());
  EXPECT_FALSE(start());
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_TRUE(fileTimes.asked.empty());
}

TEST_F(FirstStartTest, ARecordIsNeverWrittenThroughALinkInTheDataFoldersOrTheRecordsPlace) {
  for (const std::string link : {kDataFolder, kRecord}) {
    SCOPED_TRACE(link);
    disk.links = {link};
    EXPECT_FALSE(start());
    EXPECT_FALSE(disk.hasFile(kRecord));
    EXPECT_TRUE(boxes.shown.empty());  // a record that is not written skips the reminder
  }
}

}  // namespace
}  // namespace hoplark::update
