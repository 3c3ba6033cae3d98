#include "host/host_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "fakes/data_folder.h"
#include "fakes/fake_host.h"
#include "host/hotkey_notice.h"

namespace hoplark::host {
namespace {

using Calls = std::vector<std::string>;

const std::string kSettingsFile = fakes::kDataPath + "hlk.ini";
constexpr TrayEvent kEveryTrayEvent[]{TrayEvent::Click,     TrayEvent::DoubleClick, TrayEvent::RightClick, TrayEvent::Select,
                                      TrayEvent::KeySelect, TrayEvent::ContextMenu, TrayEvent::Other};

class HostWindowTest : public ::testing::Test, protected fakes::FakeHost {
 protected:
  HostWindowTest() {
    disk.folders.insert(fakes::kDataFolder);
    values.gblDataPath = fakes::kDataPath;
    values.gblHelpFile = "C:\\Program Files\\Hoplark\\hlk.chm";
    shell.onOpen = [this] { log.add("open " + shell.requests.back().file); };
  }

  void storeHotkey(const std::string& value) {
    disk.files[kSettingsFile] = "[General]\r\nHotKey=" + value + "\r\n";
  }
  HostWindow& loaded() {
    host.load();
    log.calls.clear();
    return host;
  }

  ProcessValues values;
  HostCommands commands;
  HostWindow host{ports(), launcher, values, commands};
};

TEST_F(HostWindowTest, LoadWithoutSettingsRegistersCtrl1AndAddsTheIcon) {
  host.load();
  EXPECT_EQ(log.calls, (Calls{"create", "register 49443 2 49", "add icon", "set icon version", "hide"}));
  EXPECT_EQ(values.gblHotkey, " X  49");
  EXPECT_EQ(atoms.added, Calls{"MyHotkey"});
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_TRUE(host.isLoaded());

  host.load();  // loading a loaded window changes nothing
  EXPECT_EQ(log.calls.size(), 5u);
}

TEST_F(HostWindowTest, ALinkPutInTheDataFoldersPlaceAfterStartUpIsNotReadThrough) {
  // Swapped after start-up's check: only the read itself, with the folder
  // held, sees it, and reads no settings there, as from a missing file.
  storeHotkey("|X   65");  // Alt+A, where the link leads
  disk.folders.erase(fakes::kDataFolder);
  disk.links.insert(fakes::kDataFolder);
  host.load();
  EXPECT_EQ(values.gblHotkey, " X  49");
  EXPECT_EQ(log.calls[1], "register 49443 2 49");
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(HostWindowTest, LoadRegistersTheStoredCombination) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"|XX  &H74", "3+116"},  // Alt+Ctrl+F5
      {"| XX &H74", "6+116"},  // Ctrl+Shift+F5
      {"| x  49", "2+49"},     // a small "x" counts
      {"| X  112", "2+112"},   // F1 in decimal
      {"|   X&h70", "8+112"},
      {"#XXXX90", "15+90"},    // any marker
  };
  for (const auto& [value, registered] : cases) {
    SCOPED_TRACE(value);
    storeHotkey(value);
    HostWindow window{ports(), launcher, values};
    window.load();
    EXPECT_EQ(view.registered, registered);
    EXPECT_EQ(values.gblHotkey, value.substr(1));
    window.unload();
  }
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(HostWindowTest, AValueNamingNoKeyOrBreakingTheRuleRegistersNothingAndTellsTheUserOnce) {
  // Enter, Ctrl+Enter and a bare 1 are what another account could store in
  // the shared file to take a key from every program in this session.
  for (const std::string value : {"| X  ", "", "| X  4A", "|XXXX", "|    13", "| X  13", "|    49"}) {
    SCOPED_TRACE(value);
    storeHotkey(value);
    boxes.shown.clear();
    log.calls.clear();
    HostWindow window{ports(), launcher, values};
    window.load();
    EXPECT_EQ(log.calls, (Calls{"create", "add icon", "set icon version", "hide"}));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "Hoplark Hotkey");
    EXPECT_EQ(boxes.shown[0].style, 48u);
    EXPECT_EQ(boxes.shown[0].text,
              "The hotkey stored in Hoplark's settings names no key, so Hoplark has no hotkey now."
              "\r\rTo choose another, right-click Hoplark's tray icon and select \"Set Hotkey\".");
    window.unload();
  }
}

TEST_F(HostWindowTest, ARefusedCombinationIsNamedInWordsAndTheIconStays) {
  storeHotkey("| XX &H74");
  view.refuseHotkey = true;
  // The notice points the user to the icon, so the icon comes first.
  boxes.onShow = [&] { log.add("notice"); };
  host.load();
  EXPECT_EQ(log.calls, (Calls{"create", "register 49443 6 116", "add icon", "set icon version", "hide", "notice"}));
  EXPECT_TRUE(view.iconShown);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text,
            "Hoplark could not register its hotkey Ctrl+Shift+F5. Another program may be using it, "
            "so Hoplark has no hotkey now.\r\rTo choose another, right-click Hoplark's tray icon "
            "and select \"Set Hotkey\".");
}

TEST(HotkeyInWords, NamesModifiersInTheUsualOrderAndTheKey) {
  using settings::HostHotkey;
  EXPECT_EQ(HotkeyInWords(HostHotkey{2, 49}), "Ctrl+1");
  EXPECT_EQ(HotkeyInWords(HostHotkey{15, 90}), "Ctrl+Alt+Shift+WinKey+Z");
  EXPECT_EQ(HotkeyInWords(HostHotkey{1, 123}), "Alt+F12");
  EXPECT_EQ(HotkeyInWords(HostHotkey{0, 112}), "F1");
  EXPECT_EQ(HotkeyInWords(HostHotkey{8, 186}), "WinKey+key code 186");
}

TEST_F(HostWindowTest, TheHotkeyPausesThenLaunches) {
  loaded();
  clipboard.copy("example.com");
  host.onHotkey();
  EXPECT_EQ(log.calls, (Calls{"pump", "sleep 1", "pump", "open http://example.com"}));
  EXPECT_EQ(clipboard.text, "");
}

TEST_F(HostWindowTest, ARightClickOpensTheMenuAndAClickOrOtherEventsDoNothing) {
  loaded();
  for (TrayEvent event : {TrayEvent::Other, TrayEvent::Click, TrayEvent::Other}) host.onTrayEvent(event);
  EXPECT_TRUE(log.calls.empty());
  EXPECT_EQ(host.lastTrayEvent(), TrayEvent::Other);

  host.onTrayEvent(TrayEvent::RightClick);
  EXPECT_EQ(log.calls, Calls{"menu"});  // dismissed: nothing else
}

TEST_F(HostWindowTest, TrayClicksWhileTheMenuOrAboutIsUpAreIgnored) {
  loaded();
  view.whileMenuIsUp = [&] {
    host.onTrayEvent(TrayEvent::RightClick);
    host.onTrayEvent(TrayEvent::DoubleClick);
  };
  host.onTrayEvent(TrayEvent::RightClick);
  EXPECT_EQ(log.calls, Calls{"menu"});
  EXPECT_EQ(host.lastTrayEvent(), TrayEvent::DoubleClick);

  int aboutShown = 0;
  HostWindow* window = nullptr;
  HostCommands withAbout{.showAboutModal = [&] { ++aboutShown; window->onTrayEvent(TrayEvent::DoubleClick); }};
  HostWindow aboutHost{ports(), launcher, values, withAbout};
  window = &aboutHost;
  aboutHost.onTrayEvent(TrayEvent::DoubleClick);
  EXPECT_EQ(aboutShown, 1);
  aboutHost.onTrayEvent(TrayEvent::DoubleClick);  // the busy flag is clear again afterwards
  EXPECT_EQ(aboutShown, 2);
}

// The About window has no taskbar button: behind another window, the icon
// is the only way back to it, by the mouse or by the keys.
TEST_F(HostWindowTest, WhileAboutIsOpenAClickOrAKeyOnTheIconBringsItForwardAndNothingElse) {
  struct Opening {
    const char* name;
    std::function<void(HostWindow&)> open;
  };
  const std::vector<Opening> openings{
      {"double click", [](HostWindow& window) { window.onTrayEvent(TrayEvent::DoubleClick); }},
      {"menu", [&](HostWindow& window) {
         view.menuChoice = MenuCommand::About;
         window.onTrayEvent(TrayEvent::RightClick);
       }},
  };
  for (const auto& opening : openings) {
    SCOPED_TRACE(opening.name);
    std::vector<TrayEvent> broughtForwardBy;
    int aboutShown = 0;
    TrayEvent lastEvent = TrayEvent::Other;
    HostWindow* window = nullptr;
    HostCommands withAbout{
        .showAboutModal =
            [&] {
              ++aboutShown;
              log.calls.clear();
              for (TrayEvent event : kEveryTrayEvent) {
                lastEvent = event;
                window->onTrayEvent(event);
              }
            },
        .bringAboutForward = [&] { broughtForwardBy.push_back(lastEvent); },
    };
    HostWindow aboutHost{ports(), launcher, values, withAbout};
    window = &aboutHost;
    aboutHost.load();
    opening.open(aboutHost);

    // Every click and key on the icon, but not a pointer passing over it;
    // no menu and no second window.
    EXPECT_EQ(broughtForwardBy,
              (std::vector<TrayEvent>{TrayEvent::Click, TrayEvent::DoubleClick, TrayEvent::RightClick,
                                      TrayEvent::Select, TrayEvent::KeySelect, TrayEvent::ContextMenu}));
    EXPECT_EQ(aboutShown, 1);
    EXPECT_TRUE(log.calls.empty()) << log.calls.front();

    // Closed, the window is not brought back by a click.
    broughtForwardBy.clear();
    aboutHost.onTrayEvent(TrayEvent::Click);
    EXPECT_TRUE(broughtForwardBy.empty());
    view.menuChoice.reset();
  }
}

// The version-4 callback: the keyboard selects the icon or asks for its
// menu, and the shell echoes a left click with a select and a right-button
// release with a context menu.
TEST_F(HostWindowTest, TheIconsKeysOpenAboutAndTheMenuWhileTheMouseKeepsItsWays) {
  struct Case {
    const char* name;
    std::vector<TrayEvent> events;
    int aboutShown;
    Calls calls;
  };
  using enum TrayEvent;
  const std::vector<Case> cases{
      {"Space or Enter", {KeySelect}, 1, {}},
      {"Enter on the icon the mouse selected", {Select}, 1, {}},
      {"a click and its select", {Other, Click, Select}, 0, {}},
      {"a double click with its echoes", {Other, Click, Select, DoubleClick, Click, Select}, 1, {}},
      {"Shift+F10, dismissed", {ContextMenu}, 0, {"menu", "focus tray"}},
      {"a right click and its context menu", {Other, RightClick, ContextMenu}, 0, {"menu"}},
      {"the keys after a click", {Click, Select, KeySelect, ContextMenu}, 1, {"menu", "focus tray"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int aboutShown = 0;
    HostWindow window{ports(), launcher, values, HostCommands{.showAboutModal = [&] { ++aboutShown; }}};
    window.load();
    log.calls.clear();
    for (const TrayEvent event : c.events) window.onTrayEvent(event, ScreenPoint{40, 700});
    EXPECT_EQ(aboutShown, c.aboutShown);
    EXPECT_EQ(log.calls, c.calls);
    window.unload();
  }
}

TEST_F(HostWindowTest, TheMenuOpensAtTheShellsAnchorAndWithoutOneAtTheMouse) {
  loaded();
  host.onTrayEvent(TrayEvent::ContextMenu, ScreenPoint{-1200, -8});  // a monitor left of and above the primary one
  host.onTrayEvent(TrayEvent::RightClick);
  EXPECT_EQ(view.menuAnchors, (std::vector<std::optional<ScreenPoint>>{ScreenPoint{-1200, -8}, std::nullopt}));
  // The view places a menu opened from the keyboard beside the icon.
  EXPECT_EQ(view.menuOpenings, (std::vector<MenuOpening>{MenuOpening::ByKeyboard, MenuOpening::ByMouse}));

  // A command chosen from a menu opened by the keyboard keeps the focus
  // where the command puts it.
  log.calls.clear();
  view.menuChoice = MenuCommand::CloseMenu;
  host.onTrayEvent(TrayEvent::Other);  // the pointer moved on since
  host.onTrayEvent(TrayEvent::ContextMenu, ScreenPoint{5, 5});
  EXPECT_EQ(log.calls, (Calls{"menu", "hide"}));
}

// Enter on the icon may come as a key select followed by a select: the
// second finds About open and only brings it forward.
TEST_F(HostWindowTest, EnterSentTwiceOpensAboutOnce) {
  int aboutShown = 0;
  int broughtForward = 0;
  HostWindow* window = nullptr;
  HostCommands withAbout{.showAboutModal =
                             [&] {
                               ++aboutShown;
                               window->onTrayEvent(TrayEvent::Select, ScreenPoint{1, 1});
                             },
                         .bringAboutForward = [&] { ++broughtForward; }};
  HostWindow aboutHost{ports(), launcher, values, withAbout};
  window = &aboutHost;
  aboutHost.load();
  aboutHost.onTrayEvent(TrayEvent::KeySelect, ScreenPoint{1, 1});
  EXPECT_EQ(aboutShown, 1);
  EXPECT_EQ(broughtForward, 1);
}

TEST_F(HostWindowTest, EveryIconShownAsksForTheVersion4Callback) {
  host.load();
  EXPECT_TRUE(view.iconVersion4);

  view.iconShown = false;  // a new taskbar, without the icon
  host.onTaskbarCreated();
  EXPECT_TRUE(view.iconVersion4);

  view.iconShown = false;
  view.refusedIconAdds = 1;  // the new taskbar is still busy: the timer tries again
  host.onTaskbarCreated();
  EXPECT_FALSE(view.iconShown);
  host.onTrayIconRetryTimer();
  EXPECT_TRUE(view.iconShown);
  EXPECT_TRUE(view.iconVersion4);
}

TEST_F(HostWindowTest, WhileTheMenuIsUpAClickBringsNothingForward) {
  int broughtForward = 0;
  HostCommands withAbout{.showAboutModal = [] {}, .bringAboutForward = [&] { ++broughtForward; }};
  HostWindow window{ports(), launcher, values, withAbout};
  window.load();
  view.whileMenuIsUp = [&] {
    for (TrayEvent event : {TrayEvent::Click, TrayEvent::DoubleClick, TrayEvent::RightClick}) window.onTrayEvent(event);
  };
  window.onTrayEvent(TrayEvent::RightClick);
  EXPECT_EQ(broughtForward, 0);
}

TEST_F(HostWindowTest, ExitRemovesTheIconAndReleasesTheHotkeyBeforeTheProgramEnds) {
  loaded();
  view.menuChoice = MenuCommand::Exit;
  EXPECT_THROW(host.onTrayEvent(TrayEvent::RightClick), fakes::ProgramEnded);
  EXPECT_EQ(log.calls, (Calls{"menu", "close help", "delete icon", "unregister 49443"}));
  EXPECT_EQ(atoms.removed, std::vector<std::uint16_t>{0xC123});
  EXPECT_FALSE(view.iconShown);
  EXPECT_FALSE(view.registered);
}

TEST_F(HostWindowTest, CloseMenuAndGeneralHelpLeaveTheHostAsItWas) {
  loaded();
  host.runMenuCommand(MenuCommand::CloseMenu);
  host.runMenuCommand(MenuCommand::GeneralHelp);
  EXPECT_EQ(log.calls, (Calls{"hide", "help C:\\Program Files\\Hoplark\\hlk.chm 1"}));
  EXPECT_TRUE(view.iconShown);
  EXPECT_TRUE(view.registered);
}

TEST_F(HostWindowTest, CommandsWithoutTheirWindowDoNothing) {
  loaded();
  for (auto command : {MenuCommand::About, MenuCommand::CheckForUpdates, MenuCommand::SetHotkey}) {
    host.runMenuCommand(command);
  }
  EXPECT_TRUE(log.calls.empty());
  EXPECT_TRUE(host.isLoaded());
}

TEST_F(HostWindowTest, SetHotkeyShowsTheEditorAndUnloadsTheHostWhichComesBackLater) {
  HostCommands withEditor{.showHotkeyEditor = [&] { log.add("editor"); }};
  HostWindow window{ports(), launcher, values, withEditor};
  window.load();
  log.calls.clear();
  window.runMenuCommand(MenuCommand::SetHotkey);
  EXPECT_EQ(log.calls, (Calls{"editor", "delete icon", "unregister 49443", "destroy"}));
  EXPECT_FALSE(window.isLoaded());
  EXPECT_TRUE(window.exitFlag());

  storeHotkey("|X   &H7B");  // the editor saved Alt+F12
  window.load();
  EXPECT_EQ(view.registered, "1+123");
  EXPECT_TRUE(view.iconShown);
}

TEST_F(HostWindowTest, AnUnloadByTheSystemSetsTheExitFlagOnlyTheFirstTime) {
  loaded();
  host.unload();
  EXPECT_EQ(log.calls, (Calls{"close help", "delete icon", "unregister 49443", "destroy"}));
  EXPECT_TRUE(host.exitFlag());
  host.load();
  EXPECT_THROW(host.unload(), fakes::ProgramEnded);
}

TEST_F(HostWindowTest, ANewTaskbarGetsTheIconBackOnlyWhileLoaded) {
  host.onTaskbarCreated();
  EXPECT_TRUE(log.calls.empty());
  loaded();
  view.iconShown = false;  // the taskbar was made anew without it
  host.onTaskbarCreated();
  EXPECT_EQ(log.calls, (Calls{"add icon", "set icon version"}));
  EXPECT_TRUE(view.iconShown);
}

TEST_F(HostWindowTest, AnIconThatIsThereAlreadyIsTakenOverAndStillRemovedAtTheEnd) {
  // Another program broadcasts "TaskbarCreated" while the icon is shown, so
  // the add fails; the icon must still go when the program ends.
  loaded();
  host.onTaskbarCreated();
  EXPECT_EQ(log.calls, (Calls{"add icon", "modify icon", "set icon version"}));
  EXPECT_TRUE(view.iconShown);
  EXPECT_THROW(host.runMenuCommand(MenuCommand::Exit), fakes::ProgramEnded);
  EXPECT_FALSE(view.iconShown);

  // The same when the icon was already there at the first load.
  HostWindow window{ports(), launcher, values};
  view.iconShown = true;
  window.load();
  window.unload();
  EXPECT_FALSE(view.iconShown);
}

// At sign-in the taskbar may refuse icons for a while, and say nothing when
// it takes them.
TEST_F(HostWindowTest, ARefusedIconIsTriedAgainOnATimerUntilTheTaskbarTakesIt) {
  view.refusedIconAdds = 2;
  host.load();
  EXPECT_EQ(log.calls, (Calls{"create", "register 49443 2 49", "add icon", "modify icon", "start timer 5000",
                              "hide"}));
  log.calls.clear();

  host.onTrayIconRetryTimer();
  EXPECT_EQ(log.calls, (Calls{"add icon", "modify icon"}));
  EXPECT_TRUE(view.retryTimerRunning);
  log.calls.clear();

  host.onTrayIconRetryTimer();
  EXPECT_EQ(log.calls, (Calls{"add icon", "set icon version", "stop timer"}));
  EXPECT_TRUE(view.iconShown);
  EXPECT_FALSE(view.retryTimerRunning);

  log.calls.clear();
  host.onTrayIconRetryTimer();  // a tick still queued when the timer stopped
  EXPECT_TRUE(log.calls.empty());
}

TEST_F(HostWindowTest, TheRetriesGiveUpAfterAboutTwoMinutes) {
  EXPECT_GE(kTrayIconRetries * kTrayIconRetryMilliseconds, 90'000);
  EXPECT_LE(kTrayIconRetries * kTrayIconRetryMilliseconds, 180'000);
  view.refusedIconAdds = 1000;
  loaded();
  for (int tick = 1; tick < kTrayIconRetries; ++tick) host.onTrayIconRetryTimer();
  EXPECT_TRUE(view.retryTimerRunning);
  host.onTrayIconRetryTimer();
  EXPECT_FALSE(view.retryTimerRunning);
  EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "add icon"), kTrayIconRetries);

  log.calls.clear();
  host.onTrayIconRetryTimer();
  EXPECT_TRUE(log.calls.empty());
  // A taskbar that announces itself still gets the icon.
  view.refusedIconAdds = 0;
  host.onTaskbarCreated();
  EXPECT_TRUE(view.iconShown);
}

TEST_F(HostWindowTest, ANewTaskbarThatStillRefusesTheIconStartsTheRetriesAgain) {
  // At sign-in a taskbar may announce itself while it is still too busy.
  view.refusedIconAdds = 1000;
  loaded();
  for (int tick = 0; tick < kTrayIconRetries; ++tick) host.onTrayIconRetryTimer();
  ASSERT_FALSE(view.retryTimerRunning) << "the first retries gave up";
  host.onTaskbarCreated();
  EXPECT_FALSE(view.iconShown);
  EXPECT_TRUE(view.retryTimerRunning);
  view.refusedIconAdds = 0;
  host.onTrayIconRetryTimer();
  EXPECT_TRUE(view.iconShown);
  EXPECT_FALSE(view.retryTimerRunning);
}

TEST_F(HostWindowTest, NoRetryTimerOutlivesAnUnloadOrANewTaskbar) {
  HostCommands withEditor{.showHotkeyEditor = [] {}};
  const std::vector<std::pair<const char*, std::function<void(HostWindow&)>>> endings{
      {"unload by the system", [](HostWindow& window) { window.unload(); }},
      {"end of session", [](HostWindow& window) { window.onEndSession(true); }},
      {"Set Hotkey", [](HostWindow& window) { window.runMenuCommand(MenuCommand::SetHotkey); }},
      {"Exit", [](HostWindow& window) { EXPECT_THROW(window.runMenuCommand(MenuCommand::Exit), fakes::ProgramEnded); }},
      {"TaskbarCreated", [&](HostWindow& window) {
         view.refusedIconAdds = 0;  // the new taskbar takes the icon
         window.onTaskbarCreated();
       }},
  };
  for (const auto& [name, ending] : endings) {
    SCOPED_TRACE(name);
    view.refusedIconAdds = 1000;
    HostWindow window{ports(), launcher, values, withEditor};
    window.load();
    ASSERT_TRUE(view.retryTimerRunning);
    ending(window);
    EXPECT_FALSE(view.retryTimerRunning);
    log.calls.clear();
    window.onTrayIconRetryTimer();
    EXPECT_TRUE(log.calls.empty());
    view.iconShown = false;
  }
}

TEST_F(HostWindowTest, TheTrayIconHasTheSmallIconSizeOfTheTaskbarsScale) {
  view.scaleIconSize = 32;  // 200 %
  loaded();
  EXPECT_EQ(view.shownIconSize, 32);

  // A change of display settings that keeps the size leaves the icon alone.
  host.onDisplayScaleChanged();
  EXPECT_TRUE(log.calls.empty());
  EXPECT_EQ(view.iconImagesMade, 1);

  // A new scale: a new image, shown at once.
  view.scaleIconSize = 24;  // 150 %
  host.onDisplayScaleChanged();
  EXPECT_EQ(log.calls, Calls{"modify icon"});
  EXPECT_EQ(view.shownIconSize, 24);

  // Explorer made the taskbar anew at another scale: the icon comes back at
  // that scale's size.
  view.iconShown = false;
  view.scaleIconSize = 20;  // 125 %
  host.onTaskbarCreated();
  EXPECT_EQ(view.shownIconSize, 20);
}

TEST_F(HostWindowTest, AScaleChangedWhileUnloadedIsFollowedAtTheNextLoad) {
  loaded();
  EXPECT_EQ(view.shownIconSize, 16);
  host.unload();  // as for Set Hotkey, while the editor is up
  log.calls.clear();

  view.scaleIconSize = 32;
  host.onDisplayScaleChanged();
  EXPECT_TRUE(log.calls.empty());  // no icon to modify

  host.load();
  EXPECT_EQ(view.shownIconSize, 32);
  EXPECT_EQ(view.iconImagesMade, 2);
}

TEST_F(HostWindowTest, OnlyAnEndingSessionUnloadsTheHost) {
  loaded();
  host.onEndSession(false);  // a shutdown or logoff was cancelled
  EXPECT_TRUE(log.calls.empty());
  EXPECT_TRUE(host.isLoaded());
  EXPECT_TRUE(view.iconShown);
  EXPECT_EQ(view.registered, "2+49");

  host.onEndSession(true);
  EXPECT_FALSE(host.isLoaded());
  EXPECT_FALSE(view.iconShown);
  EXPECT_FALSE(view.registered);
}

TEST_F(HostWindowTest, BeforeAnotherPartEndsTheProgramTheIconAndHotkeyGo) {
  loaded();
  host.unloadBeforeProgramEnds();  // does not end the program itself
  EXPECT_EQ(log.calls, (Calls{"close help", "delete icon", "unregister 49443", "destroy"}));
  EXPECT_FALSE(view.iconShown);
  EXPECT_FALSE(view.registered);
  host.unloadBeforeProgramEnds();  // nothing left to release
  EXPECT_EQ(log.calls.size(), 4u);
}

// The help viewer runs on a thread of its own: on every way out of the
// program its windows are closed while the host that owns them is still
// there, before anything else of the host goes.
TEST_F(HostWindowTest, EveryWayOutClosesTheHelpViewerFirstButSetHotkeyLeavesItOpen) {
  const std::vector<std::pair<std::string, std::function<void(HostWindow&)>>> waysOut{
      {"Exit", [](HostWindow& window) { window.runMenuCommand(MenuCommand::Exit); }},
      // A close from outside (setup) before any hotkey change: the program
      // ends once its last window is gone.
      {"a close from outside", [](HostWindow& window) { window.unload(); }},
      {"the end of the session", [](HostWindow& window) { window.onEndSession(true); }},
      {"the update check", [](HostWindow& window) { window.unloadBeforeProgramEnds(); }},
  };
  for (const auto& [name, wayOut] : waysOut) {
    SCOPED_TRACE(name);
    HostWindow window{ports(), launcher, values};
    window.load();
    window.runMenuCommand(MenuCommand::GeneralHelp);
    log.calls.clear();
    try {
      wayOut(window);
    } catch (const fakes::ProgramEnded&) {
    }
    ASSERT_FALSE(log.calls.empty());
    EXPECT_EQ(log.calls.front(), "close help");
    EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "close help"), 1);
  }

  // The help the user reads stays open while they choose a hotkey.
  HostCommands withEditor{.showHotkeyEditor = [&] { log.add("editor"); }};
  HostWindow window{ports(), launcher, values, withEditor};
  window.load();
  window.runMenuCommand(MenuCommand::GeneralHelp);
  log.calls.clear();
  window.runMenuCommand(MenuCommand::SetHotkey);
  EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "close help"), 0);
  EXPECT_FALSE(window.isLoaded());
}

TEST_F(HostWindowTest, AWindowThatCannotBeMadeRegistersNothing) {
  view.failCreate = true;
  host.load();
  EXPECT_FALSE(host.isLoaded());
  EXPECT_EQ(log.calls, Calls{"create"});
  EXPECT_TRUE(atoms.added.empty());
  host.unload();  // nothing to undo
  EXPECT_EQ(log.calls, Calls{"create"});
}

}  // namespace
}  // namespace hoplark::host
