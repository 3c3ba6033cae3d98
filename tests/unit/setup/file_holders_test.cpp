/*
 * These tests check how setup finds and closes the programs that hold its files. CloseFileHolders
 * registers the files with a scripted Restart Manager, lists the holders, and refuses before any
 * shutdown if one of them may not be closed; otherwise it shuts them down and lists again to see
 * who is left. The fake switches from its first list to its second once shutDown has been called,
 * so the order of calls decides what a test sees. The last two tests check the refusal's text and
 * the search for setup's ancestors, whose ids serve to spare them.
 */
#include "setup/file_holders.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace hoplark::setup {
namespace {

// Restart Manager with scripted lists: the first answers before the
// shutdown, the second after it.
class FakeRestartManager : public RestartManager {
 public:
  bool start(const std::vector<std::string>& files) override {
    registered = files;
    return available;
  }
  bool list(HolderList& list) override {
    ++lists;
    // The count of shutdowns picks both the failure flag and the list. A failed call leaves the
    // caller's list untouched, but it has been counted in lists.
    if (shutDowns == 0 ? failFirstList : failListAfter) return false;
    list = shutDowns == 0 ? before : after;
    return true;
  }
  bool shutDown() override {
    // Counted whatever the answer is, so a shutdown that reports failure still switches list()
    // over to its second script.
    ++shutDowns;
    return shutDownAnswer;
  }

  bool available = true;
  bool failFirstList = false;
  bool failListAfter = false;
  bool shutDownAnswer = true;
  HolderList before, after;
  std::vector<std::string> registered;
  int lists = 0;
  int shutDowns = 0;
};

constexpr std::uint32_t kSetup = 500, kHelper = 501, kLauncher = 499, kOwnSession = 1, kOtherSession = 2;
const std::string kFolder = R"(C:\Program Files\Hoplark)";
const std::vector<std::string> kFiles{kFolder + R"(\hoplark.exe)", kFolder + R"(\hlk.chm)"};

// In order: process id, session, name, kind, and whether it is Hoplark itself. That last flag and
// the session together separate ClosedThisSessionsHoplark from plain Closed: the help viewer has
// the session but not the flag, the other session's Hoplark the reverse.
Holder OwnHoplark() { return {100, kOwnSession, "Hoplark", HolderKind::Window, true}; }
Holder OtherSessionsHoplark() { return {200, kOtherSession, "Hoplark", HolderKind::Window, true}; }
Holder HelpViewer() { return {300, kOwnSession, "Microsoft HTML Help", HolderKind::Window, false}; }
Holder ExplorerShell() { return {400, kOwnSession, "Windows Explorer", HolderKind::Explorer, false}; }
// Windows runs services in session 0, apart from the sessions of users.
Holder AService() { return {450, 0, "Indexer", HolderKind::Service, false}; }
Holder SetupItself() { return {kSetup, kOwnSession, "uninstall.exe", HolderKind::Window, false}; }
// The uninstaller, in place, that started this one again with the rights.
Holder SetupsLauncher() { return {kLauncher, kOwnSession, "uninstall.exe", HolderKind::Window, false}; }

// In order: the caller's own process id, its session, whether it has administrator rights, and the
// ids to spare. Setup (500) and its launcher (499) are spared by these ids, so a list with only
// those two counts as NoneHeld.
Caller StandardUser() { return {kHelper, kOwnSession, false, {kSetup, kLauncher}}; }
Caller Administrator() { return {kHelper, kOwnSession, true, {kSetup, kLauncher}}; }

TEST(FileHoldersTest, ClosesWhatItMayAndRefusesBeforeClosingAnythingWhenOneMayNotBeClosed) {
  struct Case {
    const char* name;
    HolderList before;
    Caller caller;
    HoldersOutcome outcome;
    int shutDowns;
    std::vector<std::string> named;  // parts of the refusal's text
  };
  // The two flags after the holders apply to the list as a whole: the first is false when Restart
  // Manager cannot reach them, the second when the permission is missing. Rows that leave them out
  // get defaults under which an administrator may close another session's program. In the rows
  // that mix holders, one that may not be closed is enough to keep this session's Hoplark running
  // as well.
  const std::vector<Case> cases{
      {"nothing holds the files", {}, StandardUser(), HoldersOutcome::NoneHeld, 0, {}},
      {"only setup itself and what started it (uninstallers run in place)", {{SetupItself(), SetupsLauncher()}},
       StandardUser(), HoldersOutcome::NoneHeld, 0, {}},
      {"this session's Hoplark", {{OwnHoplark()}}, StandardUser(), HoldersOutcome::ClosedThisSessionsHoplark, 1, {}},
      {"the help viewer alone", {{HelpViewer()}}, StandardUser(), HoldersOutcome::Closed, 1, {}},
      {"another session's Hoplark, for a standard user",
       {{OwnHoplark(), OtherSessionsHoplark()}},
       StandardUser(),
       HoldersOutcome::Refused,
       0,
       {"Hoplark (process 200, session 2) runs in another user's session"}},
      {"another session's Hoplark, for an administrator Restart Manager reaches",
       {{OtherSessionsHoplark()}},
       Administrator(),
       HoldersOutcome::Closed,
       1,
       {}},
      {"another session's Hoplark that Restart Manager cannot reach",
       {{OtherSessionsHoplark()}, false, true},
       Administrator(),
       HoldersOutcome::Refused,
       0,
       {"process 200, session 2) runs in another user's session"}},
      {"another session's Hoplark without the permission",
       {{OtherSessionsHoplark()}, true, false},
       Administrator(),
       HoldersOutcome::Refused,
       0,
       {"belongs to an account Setup may not close programs of"}},
      {"Explorer and a service are never closed",
       {{OwnHoplark(), ExplorerShell(), AService()}},
       Administrator(),
       HoldersOutcome::Refused,
       0,
       {"Windows Explorer (process 400, session 1) is a part of Windows", "Indexer (process 450, session 0) is a service"}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    FakeRestartManager manager;
    manager.before = row.before;
    const HoldersResult result = CloseFileHolders(manager, kFiles, kFolder, row.caller, HoldersMode::Close);
    EXPECT_EQ(result.outcome, row.outcome);
    EXPECT_EQ(manager.shutDowns, row.shutDowns);
    // The files are registered in full and in order in each row, also where nothing turns out to
    // hold them.
    EXPECT_EQ(manager.registered, kFiles);
    for (const std::string& part : row.named) EXPECT_NE(result.message.find(part), std::string::npos) << result.message;
    if (row.outcome == HoldersOutcome::Refused) {
      EXPECT_NE(result.message.find(kFolder), std::string::npos);
      EXPECT_NE(result.message.find("Nothing was changed."), std::string::npos);
      // Process 100 is this session's Hoplark, which setup could close. It is in the list of two
      // refused rows, and naming it there would send the user after the wrong program.
      EXPECT_EQ(result.message.find("Hoplark (process 100"), std::string::npos) << "named one it may close";
    }
  }
}

TEST(FileHoldersTest, AHolderThatStaysAfterTheShutdownIsNamedAndStopsSetup) {
  struct Case {
    const char* name;
    bool shutDownAnswer;
    bool failListAfter;
    HolderList after;
    HoldersOutcome outcome;
  };
  // The second list outweighs the answer of the shutdown. A false answer with an empty list is a
  // success, and a true answer with a holder left is a refusal. When the second list cannot be
  // read, a false answer is enough to refuse.
  const std::vector<Case> cases{
      {"closed, and the list is empty", true, false, {}, HoldersOutcome::ClosedThisSessionsHoplark},
      {"Restart Manager says one refused, and it is still there", false, false, {{OwnHoplark()}},
       HoldersOutcome::Refused},
      {"Restart Manager says all closed, but one is still there", true, false, {{OwnHoplark()}},
       HoldersOutcome::Refused},
      {"Restart Manager says one refused, but none is left", false, false, {}, HoldersOutcome::ClosedThisSessionsHoplark},
      {"a refusal and no second list", false, true, {}, HoldersOutcome::Refused},
      {"another session's program came meanwhile", true, false, {{OtherSessionsHoplark()}}, HoldersOutcome::Refused},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    FakeRestartManager manager;
    // A holder that may be closed stands in the first list in each row, so the run gets as far as
    // the shutdown.
    manager.before = {{OwnHoplark()}};
    manager.after = row.after;
    manager.shutDownAnswer = row.shutDownAnswer;
    manager.failListAfter = row.failListAfter;
    const HoldersResult result = CloseFileHolders(manager, kFiles, kFolder, StandardUser(), HoldersMode::Close);
    EXPECT_EQ(result.outcome, row.outcome);
    if (row.outcome == HoldersOutcome::Refused) {
      // A refusal gives a holder's session. In the row without a second list this cannot come from
      // that list, so the text has to work without it.
      EXPECT_NE(result.message.find("session"), std::string::npos) << result.message;
    }
  }
}

TEST(FileHoldersTest, ACheckClosesNothingAndAMissingRestartManagerLeavesSetupToItsOlderWay) {
  FakeRestartManager manager;
  manager.before = {{OwnHoplark()}};
  EXPECT_EQ(CloseFileHolders(manager, kFiles, kFolder, StandardUser(), HoldersMode::CheckOnly).outcome,
            HoldersOutcome::WouldClose);
  EXPECT_EQ(manager.shutDowns, 0);

  FakeRestartManager missing;
  // start() fails here, while the next case fails at the first list. Both must give Unavailable
  // and not Refused, so that the caller can tell "not known" from "held".
  missing.available = false;
  EXPECT_EQ(CloseFileHolders(missing, kFiles, kFolder, StandardUser(), HoldersMode::Close).outcome,
            HoldersOutcome::Unavailable);
  FakeRestartManager unreadable;
  unreadable.failFirstList = true;
  EXPECT_EQ(CloseFileHolders(unreadable, kFiles, kFolder, StandardUser(), HoldersMode::Close).outcome,
            HoldersOutcome::Unavailable);
  // With the holders unknown, nothing may be shut down.
  EXPECT_EQ(unreadable.shutDowns, 0);

  // A new install: no file to hold.
  FakeRestartManager unused;
  EXPECT_EQ(CloseFileHolders(unused, {}, kFolder, StandardUser(), HoldersMode::Close).outcome,
            HoldersOutcome::NoneHeld);
  // With no files there is nothing to ask about, so the list is not requested at all.
  EXPECT_EQ(unused.lists, 0);
}

TEST(FileHoldersTest, ARefusalNamesAtMostSixHoldersAndCountsTheRest) {
  std::vector<NamedHolder> named;
  // Nine holders make six named lines and a rest of 9 - 6 = 3.
  for (std::uint32_t id = 1; id <= 9; ++id) {
    named.push_back({{id, kOtherSession, "Hoplark", HolderKind::Window, true}, NotClosed::AnotherSession});
  }
  const std::string text = RefusalText(kFolder, named);
  EXPECT_NE(text.find("(process 6,"), std::string::npos);
  EXPECT_EQ(text.find("(process 7,"), std::string::npos);
  EXPECT_NE(text.find("- and 3 more."), std::string::npos);
  EXPECT_LT(text.size(), 1024u) << "longer than a setup string holds";
}

// The updater that started setup holds its own file in the folder and is
// spared; a process that merely has the id of an ancestor that has ended
// is not.
TEST(FileHoldersTest, SetupsAncestorsAreOnlyTheProcessesThatStartedBeforeIt) {
  // setup 40, started by 30 (the updater), started by 20, started by 10.
  const std::vector<ListedProcess> processes = {{40, 30}, {30, 20}, {20, 10}, {10, 4}, {4, 0}};
  // An id missing from started is a process whose start time cannot be asked. steps limits the
  // parents climbed, so the chain has at most steps + 1 ids, setup first. A parent that started
  // later than its child is a reused id and ends the chain: 30 at 950 cannot have started 40 at
  // 900. Past a process without a time, the last known time still counts: with 30 unknown, 20 at
  // 950 is held against setup's 900 and left out.
  const struct {
    const char* name;
    std::map<std::uint32_t, std::uint64_t> started;
    int steps;
    std::vector<std::uint32_t> chain;
  } cases[] = {
      {"each started before its child", {{40, 900}, {30, 800}, {20, 700}, {10, 600}, {4, 500}}, 3, {40, 30, 20, 10}},
      {"the updater's id now names a newer process", {{40, 900}, {30, 950}, {20, 700}, {10, 600}}, 3, {40}},
      {"a reused id further up", {{40, 900}, {30, 800}, {20, 850}, {10, 600}}, 3, {40, 30}},
      // Another account's process an administrator may not ask: taken by
      // its id, as nothing shows otherwise.
      {"a parent that cannot be asked", {{40, 900}, {20, 700}, {10, 600}}, 3, {40, 30, 20, 10}},
      {"one that cannot be asked, then a reused id", {{40, 900}, {20, 950}, {10, 600}}, 3, {40, 30}},
      {"setup itself cannot be asked", {{30, 800}, {20, 900}}, 3, {40, 30}},
      {"no further than the steps", {{40, 900}, {30, 800}, {20, 700}, {10, 600}, {4, 500}}, 1, {40, 30}},
      {"a parent of id 0 ends it", {{40, 900}, {30, 800}, {20, 700}, {10, 600}, {4, 500}}, 9, {40, 30, 20, 10, 4}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const auto startedAt = [&](std::uint32_t id) -> std::optional<std::uint64_t> {
      const auto found = row.started.find(id);
      if (found == row.started.end()) return std::nullopt;
      return found->second;
    };
    EXPECT_EQ(SetupAndWhatStartedIt(40, processes, row.steps, startedAt), row.chain);
  }
  // A loop of ids (a process whose parent's id came back as its own child's)
  // ends where it would repeat.
  const std::vector<ListedProcess> loop = {{40, 30}, {30, 40}};
  // All start times are equal here, and equal is not later, so 30 is accepted. Its parent 40 is in
  // the chain already, which ends it well before the nine steps.
  EXPECT_EQ(SetupAndWhatStartedIt(40, loop, 9, [](std::uint32_t) { return std::optional<std::uint64_t>(1); }),
            (std::vector<std::uint32_t>{40, 30}));
}

}  // namespace
}  // namespace hoplark::setup
