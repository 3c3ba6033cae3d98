#include "update/update_check.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "fakes/fake_about.h"

namespace hoplark::update {
namespace {

using Calls = std::vector<std::string>;

constexpr const char* kAppFolder = "C:\\Program Files\\Hoplark";
constexpr const char* kProbe = "C:\\Program Files\\Hoplark\\su-test.tmp";
constexpr const char* kUpdater = "C:\\Program Files\\Hoplark\\k-renew.exe";
constexpr const char* kHistory = "http://updates.test/hlk/history.htm";
constexpr long long kStarted = 42;
constexpr long long kFileNotFound = 2;

const std::string kRightsText =
    "ERROR: Although some updates may exist, you must be logged in as an 'Administrator' of this "
    "system to make any updates.  Please log in as a system 'Administrator' and try again.  ";

std::string QuestionText(const std::string& opening) {
  return opening +
         "Hoplark version 1.0.0\r\rYour web browser should be pointing to information showing the most "
         "recent updates.  If there is a later version of the program with updates or new features that "
         "you would like, you are encouraged to download and install that version before continuing.\r\r"
         "Select 'Yes' if you are satisfied with the version you have and wish to continue now.  Select "
         "'No' if you do not have the latest version and wish to download and install the latest version "
         "before your continue.";
}

class UpdateCheckTest : public ::testing::Test, protected fakes::FakeAbout {
 protected:
  UpdateCheckTest() {
    disk.folders = {"C:", "C:\\Program Files", kAppFolder};
    values.gblProgramName = "Hoplark";
    values.gblVersion = "1.0.0";
    values.gblAppPath = std::string(kAppFolder) + "\\";
    files.log = &log;
    textFiles.log = &log;
    shell.onOpen = [this] { log.add(shell.verbs.back() + " " + shell.requests.back().file); };
    boxes.onShow = [this] { log.add("box " + boxes.shown.back().title); };
  }

  // Runs the check; true when it ended the program.
  bool check(UpdateCheckVariant variant = UpdateCheckVariant::Standard) {
    return fakes::EndsTheProgram([&] { updateCheck.CheckForUpdates(variant); });
  }

  host::ProcessValues values;
  UpdateCheck updateCheck{updateCheckPorts(), values, {"http://updates.test", "123456789012"},
                          [this] { log.add("prepare to end"); }};
};

TEST_F(UpdateCheckTest, ProbesTheFolderThenStartsTheUpdaterByItsFullPathAndEnds) {
  EXPECT_TRUE(check());
  EXPECT_EQ(log.calls, (Calls{"write " + std::string(kProbe), "file exists " + std::string(kProbe),
                              "delete " + std::string(kProbe), "open " + std::string(kUpdater),
                              "prepare to end"}));
  ASSERT_EQ(shell.requests.size(), 1u);
  EXPECT_EQ(shell.requests[0].parameters, "123456789012 | http://updates.test/hlk/update/v1.rtf | 1.0.0 | Hoplark");
  EXPECT_EQ(shell.requests[0].directory, "C:\\Program Files\\Hoplark\\");
  EXPECT_FALSE(shell.requests[0].ownedByHostWindow);
  EXPECT_FALSE(disk.hasFile(kProbe));
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(UpdateCheckTest, TheProbeHoldsThePresentDateAndTime) {
  clock.now = {{2027, 3, 4}, 5, 6, 7};
  textFiles.log = nullptr;
  files.failDelete = true;  // keeps the probe to look at
  check();
  EXPECT_EQ(disk.files[kProbe], "2027-03-04 05:06:07");
}

TEST_F(UpdateCheckTest, TheEndingsOfTheCheckAndOfTheRemindersVariant) {
  using platform::ElevatedStart;
  const std::string open = "open ", runas = "runas ";
  struct Ending {
    const char* name;
    bool writable;
    bool updaterThere;
    ElevatedStart elevated;             // answered by the elevated start
    std::deque<long long> shellResults;  // answered by each plain open in turn
    std::deque<int> answers;
    bool ends;
    Calls started;  // verb and file of each shell call
    Calls boxTitles;
  };
  const std::vector<Ending> endings{
      // A folder the user may write to: the updater is started as it is.
      {"updater started", true, false, {}, {kStarted}, {}, true, {open + kUpdater}, {}},
      {"history page, answer No", true, false, {}, {kFileNotFound, kStarted}, {7}, true,
       {open + kUpdater, open + kHistory}, {"Version Check"}},
      {"history page, answer Yes", true, false, {}, {kFileNotFound, kStarted}, {6}, false,
       {open + kUpdater, open + kHistory}, {"Version Check"}},
      {"no updater and no browser", true, false, {}, {kFileNotFound, 31}, {}, false,
       {open + kUpdater, open + kHistory}, {"Error Launching Browser"}},
      // A folder only an administrator may change: the updater runs elevated.
      {"elevated updater started", false, true, ElevatedStart::Started, {}, {}, true, {runas + kUpdater}, {}},
      {"prompt declined", false, true, ElevatedStart::Cancelled, {}, {}, false, {runas + kUpdater}, {}},
      {"updater missing, answer Yes", false, false, {}, {kStarted}, {6}, false, {open + kHistory},
       {"Version Check"}},
      {"updater missing, answer No", false, false, {}, {kStarted}, {7}, true, {open + kHistory}, {"Version Check"}},
      {"updater gone when started", false, true, ElevatedStart::NotFound, {kStarted}, {6}, false,
       {runas + kUpdater, open + kHistory}, {"Version Check"}},
      {"updater not startable", false, true, ElevatedStart::NotStartable, {kStarted}, {7}, true,
       {runas + kUpdater, open + kHistory}, {"Version Check"}},
      {"updater missing and no browser", false, false, {}, {31}, {}, false, {open + kHistory},
       {"Error Launching Browser"}},
      {"elevation failed", false, true, ElevatedStart::Failed, {}, {}, false, {runas + kUpdater},
       {"Administrator Privileges Error"}},
  };
  for (const auto variant : {UpdateCheckVariant::Standard, UpdateCheckVariant::ReleaseAgeReminder}) {
    for (const auto& ending : endings) {
      SCOPED_TRACE(ending.name);
      SCOPED_TRACE(variant == UpdateCheckVariant::Standard ? "standard" : "reminder's variant");
      log.calls.clear();
      shell.requests.clear();
      shell.verbs.clear();
      boxes.shown.clear();
      textFiles.failWrites = !ending.writable;
      if (ending.updaterThere) {
        disk.files[kUpdater] = "MZ";
      } else {
        disk.files.erase(kUpdater);
      }
      shell.elevatedStart = ending.elevated;
      shell.results = ending.shellResults;
      boxes.answers = ending.answers;

      EXPECT_EQ(check(variant), ending.ends);
      Calls started, titles;
      for (std::size_t i = 0; i < shell.requests.size(); ++i) {
        started.push_back(shell.verbs[i] + " " + shell.requests[i].file);
      }
      for (const auto& box : boxes.shown) titles.push_back(box.title);
      EXPECT_EQ(started, ending.started);
      EXPECT_EQ(titles, ending.boxTitles);
      // Only an ending of the program prepares for it, and as the last step.
      EXPECT_EQ(!log.calls.empty() && log.calls.back() == "prepare to end", ending.ends);
      EXPECT_FALSE(disk.hasFile(kProbe));
    }
  }
}

TEST_F(UpdateCheckTest, InAFolderOnlyAnAdministratorMayChangeTheUpdaterIsStartedElevatedAlike) {
  disk.files[kUpdater] = "MZ";
  textFiles.failWrites = true;
  EXPECT_TRUE(check());
  EXPECT_EQ(log.calls, (Calls{"write " + std::string(kProbe), "file exists " + std::string(kProbe),
                              "file exists " + std::string(kUpdater), "runas " + std::string(kUpdater),
                              "prepare to end"}));
  ASSERT_EQ(shell.requests.size(), 1u);
  EXPECT_EQ(shell.requests[0].parameters, "123456789012 | http://updates.test/hlk/update/v1.rtf | 1.0.0 | Hoplark");
  EXPECT_EQ(shell.requests[0].directory, "C:\\Program Files\\Hoplark\\");
  EXPECT_TRUE(files.deletions.empty()) << "there was no probe to delete";
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(UpdateCheckTest, AMissingUpdaterIsNeverOfferedForElevation) {
  textFiles.failWrites = true;
  shell.results = {kStarted};
  boxes.answers = {6};
  EXPECT_FALSE(check());
  ASSERT_EQ(shell.verbs, (Calls{"open"})) << "a consent prompt for a program that is not there";
  EXPECT_EQ(shell.requests[0].file, kHistory);
}

TEST_F(UpdateCheckTest, OnlyAFailedElevationShowsTheRightsMessage) {
  disk.files[kUpdater] = "MZ";
  textFiles.failWrites = true;
  shell.elevatedStart = platform::ElevatedStart::Failed;
  EXPECT_FALSE(check());
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, kRightsText);
  EXPECT_EQ(boxes.shown[0].style, 16u);
  EXPECT_EQ(shell.verbs, (Calls{"runas"})) << "no page opens after the rights message";
  EXPECT_TRUE(files.deletions.empty());
}

TEST_F(UpdateCheckTest, OnlyTheLookupDecides) {
  // A probe left by an earlier run that cannot be overwritten still counts.
  disk.files[kProbe] = "old";
  textFiles.failWrites = true;
  EXPECT_TRUE(check());
  EXPECT_EQ(shell.requests.size(), 1u);
  EXPECT_FALSE(disk.hasFile(kProbe));

  // A failed deletion does not stop the check either.
  shell.requests.clear();
  textFiles.failWrites = false;
  files.failDelete = true;
  EXPECT_TRUE(check());
  EXPECT_EQ(shell.requests.size(), 1u);
}

TEST_F(UpdateCheckTest, TheQuestionAndTheHistoryPageDifferByVariant) {
  struct Case {
    UpdateCheckVariant variant;
    std::string opening;
    bool historyOwned;
  };
  for (const auto& [variant, opening, owned] :
       {Case{UpdateCheckVariant::Standard, "You current have ", true},
        Case{UpdateCheckVariant::ReleaseAgeReminder, "You currently have ", false}}) {
    SCOPED_TRACE(opening);
    shell.requests.clear();
    boxes.shown.clear();
    shell.results = {kFileNotFound, kStarted};
    boxes.answers = {6};
    EXPECT_FALSE(check(variant));
    ASSERT_EQ(shell.requests.size(), 2u);
    const auto& history = shell.requests[1];
    EXPECT_EQ(history.file, kHistory);
    EXPECT_EQ(history.parameters, "");
    EXPECT_EQ(history.directory, "");
    EXPECT_EQ(history.ownedByHostWindow, owned);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QuestionText(opening));
    EXPECT_EQ(boxes.shown[0].style, 36u);
  }
}

TEST_F(UpdateCheckTest, TheBrowserMessageEndsWithTheHistoryAddress) {
  shell.result = 0;
  EXPECT_FALSE(check());
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text,
            "An error occured trying to launch your web browser.  This problem is likely because your "
            "system does not have a default web browser set up, or you are not connected to the "
            "Internet.  It is recommended you try to correct the problem and then try again.  "
            "Otherwise, you will need to manually launch your browser and/or connect to the Internet "
            "and then go to http://updates.test/hlk/history.htm");
  EXPECT_EQ(boxes.shown[0].style, 16u);
}

TEST_F(UpdateCheckTest, AnyAnswerButNoReturns) {
  for (const int answer : {6, 1, 2, 0}) {
    SCOPED_TRACE(answer);
    shell.results = {kFileNotFound, kStarted};
    boxes.answers = {answer};
    EXPECT_FALSE(check());
  }
}

TEST_F(UpdateCheckTest, EndsWithoutAPreparationWhenNoneIsGiven) {
  UpdateCheck bare{updateCheckPorts(), values, {"http://updates.test", "123456789012"}, {}};
  EXPECT_THROW(bare.CheckForUpdates(), fakes::ProgramEnded);
}

}  // namespace
}  // namespace hoplark::update
