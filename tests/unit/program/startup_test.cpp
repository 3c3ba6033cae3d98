/*
 * Runs the program's start against fakes and checks what it leaves behind: process values, files
 * on a fake disk, messages, the registered hotkey and the order of logged calls. Main settles an
 * elevated start first, then claims the single instance, prepares the data folder, moves an old
 * settings file into it and loads the host window, so an early stage can end the start before
 * later ones touch anything. The fixture and its FakeHost base lend the same fakes to each Startup
 * built in a test, so what one start leaves is seen by the next unless the test resets it.
 */
#include "program/startup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/data_folder.h"
#include "fakes/fake_file_system.h"
#include "fakes/fake_host.h"
#include "fakes/fake_running_program.h"
#include "fakes/fake_special_folders.h"
#include "program/unelevated_start.h"

namespace hoplark::host {
namespace {

constexpr const char* kAppFolder = "C:\\Program Files\\Hoplark";
constexpr const char* kOldFile = "C:\\Program Files\\Hoplark\\hlk.ini";
using fakes::kDataFolder;
const std::string kNewFile = fakes::kDataPath + "hlk.ini";

// Members are initialised in the order they are declared, after the FakeHost base: files needs the
// base's disk, host needs values, and startup needs all of them, so startup must stay last.
class StartupTest : public ::testing::Test, protected fakes::FakeHost {
 protected:
  // By the time this body runs, startup is already built, so the folders and version set here
  // reach it only because Main reads them when called. The data folder itself is left out of the
  // disk, which lets a test tell whether a start created it.
  StartupTest() {
    disk.folders = {"C:", fakes::kCommonAppData, "C:\\Program Files", kAppFolder};
    specialFolders.paths[35] = fakes::kCommonAppData;
    program.programFolder = kAppFolder;
    program.versionNumbers = {2, 7, 1};
  }

  fakes::FakeFileSystem files{disk};
  fakes::FakeSpecialFolders specialFolders;
  fakes::FakeRunningProgram program;
  fakes::FakeSingleInstance instance;
  fakes::FakeElevation elevation;
  ProcessValues values;
  HostWindow host{ports(), launcher, values};
  // The ports refer to the fixture's fakes rather than to copies: a test can change an answer
  // after startup is built, and a second Startup made from the same ports sees the same disk and
  // log.
  StartupPorts startupPorts() { return {program, instance, specialFolders, files, pump, sleeper, elevation, boxes}; }
  Startup startup{startupPorts(), values, host};
};

// No StartupSteps are given, so no splash follows the loading of the host and "hide" stays the
// last logged call. With no settings file on the disk, the hotkey is the default, modifier 2 with
// key 49.
TEST_F(StartupTest, FixesTheValuesAndLeavesTheHostLoadedAndHidden) {
  EXPECT_TRUE(startup.Main());
  EXPECT_EQ(values.gblProgramName, "Hoplark");
  EXPECT_EQ(values.gblVersion, "2.7.1");
  // The program folder was given without a closing backslash; Main adds it, and the help file's
  // path is built on the result.
  EXPECT_EQ(values.gblAppPath, "C:\\Program Files\\Hoplark\\");
  EXPECT_EQ(values.gblHelpFile, "C:\\Program Files\\Hoplark\\hlk.chm");
  EXPECT_EQ(values.gblDataPath, fakes::kDataPath);
  EXPECT_TRUE(disk.hasFolder(kDataFolder));
  EXPECT_TRUE(host.isLoaded());
  EXPECT_EQ(view.registered, "2+49");
  EXPECT_EQ(log.calls.back(), "hide");
}

TEST_F(StartupTest, ASecondInstanceEndsBeforeTouchingAnything) {
  // An instance started elevated (at the end of an installer, say) denies a
  // normal start even the look at its claim: that too means it runs.
  for (const auto claim : {platform::InstanceClaim::AlreadyClaimed, platform::InstanceClaim::AccessDenied}) {
    SCOPED_TRACE(static_cast<int>(claim));
    instance.answer = claim;
    // An old settings file lies ready in the program folder, so a start that went past the claim
    // would show itself by moving it.
    disk.files[kOldFile] = "[General]\r\nHotKey=| X  50\r\n";
    EXPECT_FALSE(startup.Main());
    EXPECT_EQ(values.gblProgramName, "Hoplark");  // the identity comes first
    EXPECT_EQ(values.gblAppPath, "");
    EXPECT_FALSE(disk.hasFolder(kDataFolder));
    EXPECT_TRUE(disk.hasFile(kOldFile));
    EXPECT_TRUE(log.calls.empty());
  }
}

TEST_F(StartupTest, AClaimThatFailsOtherwiseStillStartsTheProgram) {
  // Without a way to tell, running beats leaving the user with no program.
  instance.answer = platform::InstanceClaim::Failed;
  // Failed is the one refusal that does not end the start; only AlreadyClaimed and AccessDenied
  // count as proof of another instance.
  EXPECT_TRUE(startup.Main());
  EXPECT_TRUE(host.isLoaded());
}

// An elevated start, by where the user's desktop shell stands and whether it
// takes the program: what runs, what is shown, and that the elevated copy
// never claims the single instance the user's own copy will need.
TEST_F(StartupTest, AnElevatedStartHandsItselfToTheDesktopShellWithoutClaimingTheInstance) {
  using platform::DesktopShell;
  // handOvers counts attempts, not successes, so a hand-over the shell refuses still counts as 1.
  struct Case {
    const char* what;
    DesktopShell shell;
    bool handedOver;  // this copy was started by a hand-over
    bool shellTakesIt;
    int handOvers;
    const char* notice;  // empty: none
  };
  // Main returns false in each row, even when the hand-over succeeds, because this elevated copy
  // has to end either way. The third row is what stops an endless chain: a copy that was itself
  // handed over and is still elevated makes no further attempt and tells the user instead.
  const Case cases[] = {
      {"the user's shell takes it", DesktopShell::Unelevated, false, true, 1, ""},
      {"the user's shell refuses it", DesktopShell::Unelevated, false, false, 1,
       "Hoplark does not run with administrator rights, and Windows did not start it as the signed-in user."
       "\r\rStart Hoplark from the Start menu or its shortcut instead."},
      {"handed over, and elevated again by Windows", DesktopShell::Unelevated, true, true, 0,
       "Hoplark does not run with administrator rights, and Windows started it with them again, even from the "
       "desktop shell.\r\rTurn off \"Run this program as an administrator\" in the properties of Hoplark's "
       "shortcut or program file, then start Hoplark from the Start menu."},
      {"no desktop shell", DesktopShell::None, false, true, 0,
       "Hoplark does not run with administrator rights, and there is no desktop shell to start it as the "
       "signed-in user.\r\rStart Hoplark from the Start menu or its shortcut instead."},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    elevation.handOvers = 0;
    elevation.elevated = true;
    elevation.shell = row.shell;
    elevation.handedOver = row.handedOver;
    elevation.shellTakesIt = row.shellTakesIt;
    instance.claims = 0;
    boxes.shown.clear();
    disk.files[kOldFile] = "[General]\r\nHotKey=| X  50\r\n";

    // A fresh window for each row, so that isLoaded tells of this start alone.
    HostWindow window{ports(), launcher, values};
    EXPECT_FALSE(Startup(startupPorts(), values, window).Main());
    EXPECT_EQ(elevation.handOvers, row.handOvers);
    EXPECT_EQ(instance.claims, 0);
    EXPECT_FALSE(window.isLoaded());
    EXPECT_FALSE(disk.hasFolder(kDataFolder));  // nothing made with an administrator as its owner
    EXPECT_TRUE(disk.hasFile(kOldFile));
    // Looks at the first character: an empty notice means that no message box may appear.
    if (*row.notice) {
      ASSERT_EQ(boxes.shown.size(), 1u);
      EXPECT_EQ(boxes.shown[0].text, row.notice);
      EXPECT_EQ(boxes.shown[0].title, "Hoplark");
      EXPECT_EQ(boxes.shown[0].style, 48u);
    } else {
      EXPECT_TRUE(boxes.shown.empty());
    }
  }
}

// At sign-in the Run value may start an elevated Hoplark before Explorer
// shows its desktop: it looks again every 250 ms for a minute at most, then
// goes on as the shell it found decides, or says there is none.
TEST_F(StartupTest, AnElevatedStartWaitsAMinuteAtMostForTheDesktopShell) {
  using platform::DesktopShell;
  // Far more than the looks a start makes in its minute, so the awaited thing does not come in
  // time.
  constexpr int kNever = 1'000'000;
  constexpr int kLooksInAMinute = 240;  // 60 s / 250 ms
  struct Case {
    const char* what;
    // The looks that find no shell, and below it the hand-overs that fail because the desktop is
    // not there yet; each such miss costs one sleep.
    int looksBeforeTheShell;
    int handOversBeforeTheDesktop;
    DesktopShell shell;
    bool runs;
    int sleeps;
    int handOvers;
    bool noShellNotice;
  };
  // There is a look before the first sleep and one after the last, so 240 sleeps allow 241 looks.
  // A shell missing for 240 looks is therefore still found and gets its single hand-over, and a
  // desktop that never appears is tried 240 + 1 times. In the second row two hand-overs fail and
  // the third succeeds, which makes 2 sleeps and 3 hand-overs.
  const Case cases[] = {
      {"the shell's window appears after 3 looks", 3, 0, DesktopShell::Unelevated, false, 3, 1, false},
      {"its window is there, its desktop 2 looks later", 0, 2, DesktopShell::Unelevated, false, 2, 3, false},
      {"an elevated shell (user account control off) after 5 looks", 5, 0, DesktopShell::Elevated, true, 5, 0,
       false},
      {"the shell comes at the last look", kLooksInAMinute, 0, DesktopShell::Unelevated, false, kLooksInAMinute, 1,
       false},
      {"no shell ever", kNever, 0, DesktopShell::Unelevated, false, kLooksInAMinute, 0, true},
      {"the shell's desktop never among its windows", 0, kNever, DesktopShell::Unelevated, false, kLooksInAMinute,
       kLooksInAMinute + 1, true},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    // The fakes outlive the row, so the counters, the boxes and the log start again from nothing;
    // the sums below would otherwise include earlier rows.
    elevation.shellLooks = elevation.handOvers = 0;
    elevation.elevated = true;
    elevation.looksBeforeTheShell = row.looksBeforeTheShell;
    elevation.handOversBeforeTheDesktop = row.handOversBeforeTheDesktop;
    elevation.shell = row.shell;
    instance.claims = 0;
    boxes.shown.clear();
    log.calls.clear();

    HostWindow window{ports(), launcher, values};
    EXPECT_EQ(Startup(startupPorts(), values, window).Main(), row.runs);
    int sleeps = 0, pumps = 0;
    for (const auto& call : log.calls) {
      sleeps += call == "sleep 250";
      pumps += call == "pump";
    }
    EXPECT_EQ(sleeps, row.sleeps);
    // A lower bound, since other parts of a start may pump too: the full wait of 240 sleeps needs
    // at least 480 pumps.
    EXPECT_GE(pumps, 2 * row.sleeps) << "a sender could wait on the thread for the whole minute";
    EXPECT_EQ(elevation.handOvers, row.handOvers);
    EXPECT_EQ(instance.claims, row.runs ? 1 : 0);  // the wait comes before the claim
    // A shell that was found but never took the program ends in the same notice as no shell at
    // all.
    ASSERT_EQ(boxes.shown.size(), row.noShellNotice ? 1u : 0u);
    if (row.noShellNotice) {
      EXPECT_EQ(boxes.shown[0].text, kNoDesktopShellText);
    }
  }
}

TEST_F(StartupTest, HoplarkRunsElevatedOnlyWhereTheDesktopShellDoesToo) {
  // User account control off: every program runs so, and a hand-over would
  // only start the same elevated program again, without end.
  elevation.elevated = true;
  // The opposite of the hand-over rows: with the shell elevated as well, Main claims the instance
  // and runs in this copy.
  elevation.shell = platform::DesktopShell::Elevated;
  EXPECT_TRUE(startup.Main());
  EXPECT_EQ(elevation.handOvers, 0);
  EXPECT_EQ(instance.claims, 1);
  EXPECT_TRUE(host.isLoaded());

  // Unelevated, the shell is never asked about nor waited for.
  elevation.elevated = false;
  elevation.shellLooks = elevation.handOvers = 0;
  // With no shell an elevated start would wait and then give up, so a start that succeeds here
  // shows that the answer was not used.
  elevation.shell = platform::DesktopShell::None;
  log.calls.clear();
  HostWindow window{ports(), launcher, values};
  EXPECT_TRUE(Startup(startupPorts(), values, window).Main());
  EXPECT_EQ(elevation.shellLooks, 0);
  EXPECT_EQ(elevation.handOvers, 0);
  EXPECT_TRUE(boxes.shown.empty());
  // rfind with position 0 can match only at the beginning, so it returns 0 exactly for entries
  // that start with "sleep", whatever their length of time.
  for (const auto& call : log.calls) EXPECT_NE(call.rfind("sleep", 0), 0u) << call;
}

TEST_F(StartupTest, ALinkInTheDataFoldersPlaceIsToldOnceAndNeitherReadNorWritten) {
  // Its maker pointed it at a folder with a settings file of their choosing.
  disk.links.insert(kDataFolder);
  // If the settings were read through the link, the registered hotkey would be 1+65 instead of the
  // default 2+49.
  disk.files[kNewFile] = "[General]\r\nHotKey=|X   65\r\n";
  disk.files[kOldFile] = "[General]\r\nHotKey=| X  50\r\n";
  // The inner lambda copies the name pointer because it runs long after step has returned, when a
  // reference to the parameter would dangle. The names are string literals, so the pointer itself
  // stays valid.
  const auto step = [&](const char* name) { return [this, name] { log.add(name); }; };
  const StartupSteps steps{.showHotkeyEditorModal = step("editor")};
  EXPECT_TRUE(Startup(startupPorts(), values, host, steps).Main());

  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].title, "Hoplark");
  EXPECT_NE(boxes.shown[0].text.find("C:\\ProgramData\\Hoplark is a link or a file"), std::string::npos);
  EXPECT_EQ(log.calls.front(), "editor");     // as with an unwritable folder: no settings there
  EXPECT_EQ(view.registered, "2+49");         // the default, not the link's Alt+A
  EXPECT_TRUE(files.copies.empty());          // the old file is not copied through it
  EXPECT_TRUE(disk.hasFile(kOldFile));
  EXPECT_TRUE(files.createdFolders.empty());
}

// The move has to come before the host reads its settings, or this first start would still
// register the default. The X in the first column gives modifier 1, and &H7B is hexadecimal for
// 123, hence 1+123.
TEST_F(StartupTest, AnOldSettingsFileMovesIntoTheDataFolderAndIsUsed) {
  disk.files[kOldFile] = "[General]\r\nHotKey=|X   &H7B\r\n";
  EXPECT_TRUE(startup.Main());
  EXPECT_FALSE(disk.hasFile(kOldFile));
  EXPECT_EQ(disk.files[kNewFile], "[General]\r\nHotKey=|X   &H7B\r\n");
  EXPECT_EQ(view.registered, "1+123");
}

// Two conditions guard the move: the data folder holds no ini file of whatever name, and the
// program folder holds hlk.ini itself. A lone other.ini therefore blocks the move in the first and
// is left where it is in the second.
TEST_F(StartupTest, TheSettingsMoveLeavesBothFoldersAloneUnlessOnlyTheProgramFolderHasOne) {
  struct Case {
    const char* name;
    std::vector<std::string> filesBefore;
    std::vector<std::string> filesAfter;
  };
  const std::vector<Case> cases{
      {"both folders", {kOldFile, kNewFile}, {kOldFile, kNewFile}},
      {"another ini in the data folder",
       {kOldFile, fakes::kDataPath + "other.ini"},
       {kOldFile, fakes::kDataPath + "other.ini"}},
      {"another ini in the program folder",
       {"C:\\Program Files\\Hoplark\\other.ini"},
       {"C:\\Program Files\\Hoplark\\other.ini"}},
      {"no ini anywhere", {"C:\\Program Files\\Hoplark\\hlk.txt"}, {"C:\\Program Files\\Hoplark\\hlk.txt"}},
  };
  for (const auto& [name, before, after] : cases) {
    SCOPED_TRACE(name);
    disk.files.clear();
    disk.folders.insert(kDataFolder);
    for (const auto& file : before) disk.files[file] = "x";
    HostWindow window{ports(), launcher, values};
    Startup{startupPorts(), values, window}.Main();
    std::vector<std::string> present;
    for (const auto& [file, content] : disk.files) present.push_back(file);
    std::vector<std::string> expected = after;
    // The vectors are compared element by element, so the expected names are put into the order in
    // which the disk lists its files.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(present, expected);
  }
  // The record of deletions is not cleared between rows, so this one check covers all of them.
  EXPECT_TRUE(files.deletions.empty());
}

// The old file is deleted only after a copy has succeeded, so neither failure loses the settings.
// The second start tries the move again because the failed copy left no ini file in the data
// folder.
TEST_F(StartupTest, AFailedCopyKeepsTheOldFileAndAFailedDeletionLeavesBoth) {
  disk.files[kOldFile] = "old";
  files.failCopy = true;
  startup.Main();
  EXPECT_TRUE(disk.hasFile(kOldFile));
  EXPECT_FALSE(disk.hasFile(kNewFile));
  EXPECT_TRUE(files.deletions.empty());

  files.failCopy = false;
  files.failDelete = true;
  HostWindow window{ports(), launcher, values};
  Startup{startupPorts(), values, window}.Main();
  EXPECT_TRUE(disk.hasFile(kOldFile));
  EXPECT_TRUE(disk.hasFile(kNewFile));
}

// The old file asks for 1+123, yet 2+49 is registered: settings are read from the data folder
// only, with no fallback to the program folder.
TEST_F(StartupTest, AnUncreatableDataFolderStillStartsTheHostWithTheDefault) {
  files.failCreateFolder = true;
  disk.files[kOldFile] = "[General]\r\nHotKey=|X   &H7B\r\n";
  EXPECT_TRUE(startup.Main());
  EXPECT_TRUE(disk.hasFile(kOldFile));  // the copy had nowhere to go
  EXPECT_EQ(view.registered, "2+49");
}

TEST_F(StartupTest, TheFirstStartAsksForAHotkeyBeforeTheReminderTheHostAndTheSplash) {
  const auto step = [&](const char* name) { return [this, name] { log.add(name); }; };
  const StartupSteps steps{.showHotkeyEditorModal = step("editor"),
                           .remindOfReleaseAge = step("reminder"),
                           .prepareSplash = step("prepare splash"),
                           .showSplash = step("show splash"),
                           .closeSplash = step("close splash")};
  Startup first{startupPorts(), values, host, steps};
  EXPECT_TRUE(first.Main());
  // The whole log is compared, so an extra or missing call fails as well as a wrong order. The
  // editor step only logs its name and stores nothing, which is why the default, 2 and 49, is
  // registered after it.
  EXPECT_EQ(log.calls, (std::vector<std::string>{"editor", "reminder", "prepare splash", "create",
                                                 "register 49443 2 49", "add icon", "set icon version", "hide", "hide",
                                                 "show splash",
                                                 "pump", "sleep 3000", "pump", "close splash"}));

  // With settings stored, no editor.
  disk.files[kNewFile] = "[General]\r\nHotKey=| X  49\r\n";
  log.calls.clear();
  HostWindow window{ports(), launcher, values};
  Startup{startupPorts(), values, window, steps}.Main();
  EXPECT_EQ(log.calls.front(), "reminder");
}

}  // namespace
}  // namespace hoplark::host
