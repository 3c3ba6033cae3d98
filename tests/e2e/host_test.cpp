// The resident host: the hotkey it registers, its tray icon and its menu.
#include <gtest/gtest.h>

#include "support/about_window.h"
#include "support/browser_stub.h"
#include "support/desktop.h"
#include "support/file_content.h"
#include "support/hoplark_process.h"
#include "support/program_folders.h"
#include "support/tray_menu.h"
#include "support/wait.h"

namespace hoplark::e2e {
namespace {

// Runs the real program in a process of its own and judges its resident host from outside. The
// fixture writes a known settings file and starts the process; the cases then press keys, click
// the tray menu or send window messages. Three probes give the verdict: the browser stub's log
// shows a launch, a trial registration shows whether a combination is still held, and the host
// window together with the icon id finds the tray icon. Cases that end the program keep the host's
// handle beforehand, because the icon is looked up by it after the process has gone.
constexpr UINT kTrayIconId = 1;

class HostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFreshProgram();
    // The default value: without a settings file the hotkey editor comes first.
    WriteFile(SettingsFile(), "[General]\r\nHotKey=| X  49\r\n");
    BrowserStub::ClearLog();
  }
  void start() {
    hoplark = std::make_unique<HoplarkProcess>();
    ASSERT_TRUE(WaitUntilStartUpIsOver(*hoplark));  // start-up holds every message during the splash
  }
  // Counts the stub's logged addresses, presses the keys and waits for exactly one more: with 2
  // logged before, only 3 gives true. When the wait runs out the result is false, so a dead hotkey
  // costs the whole waiting time.
  bool launches(std::initializer_list<WORD> keys) {
    const auto before = BrowserStub::Addresses().size();
    SetClipboardText(L"example.com");
    PressKeys(keys);
    return WaitUntil([&] { return BrowserStub::Addresses().size() == before + 1; });
  }
  // Null until start() or the case itself makes it. Cases that must answer a box during start-up
  // make it directly, since start() waits for start-up to be over.
  std::unique_ptr<HoplarkProcess> hoplark;
};

TEST_F(HostTest, TheDefaultValueRegistersCtrl1) {
  start();
  EXPECT_TRUE(launches({VK_CONTROL, '1'}));
  // Windows gives a combination to one holder at a time, so the test's own attempt must fail while
  // Hoplark holds it.
  EXPECT_FALSE(CanRegisterHotkey(MOD_CONTROL, '1'));
}

TEST_F(HostTest, AStoredCombinationReplacesCtrl1) {
  // The X marks go by column: " X " in the default value is Ctrl, " XX" here is Ctrl+Shift. The
  // key code may be hexadecimal: &H74 is 116, VK_F5, as 49 is the '1' key.
  WriteFile(SettingsFile(), "[General]\r\nHotKey=| XX &H74\r\n");
  start();
  EXPECT_TRUE(launches({VK_CONTROL, VK_SHIFT, VK_F5}));
  EXPECT_FALSE(CanRegisterHotkey(MOD_CONTROL | MOD_SHIFT, VK_F5));
  EXPECT_TRUE(CanRegisterHotkey(MOD_CONTROL, '1'));
}

// Any account may write the shared settings file: a bare Enter stored there
// must not take Enter from every program in the session.
TEST_F(HostTest, EnterWithoutAModifierInTheFileIsNotRegisteredAndIsReported) {
  // No X in the columns means no modifier, and 13 is VK_RETURN.
  WriteFile(SettingsFile(), "[General]\r\nHotKey=|    13\r\n");
  hoplark = std::make_unique<HoplarkProcess>();

  std::optional<MessageBoxSeen> box;
  // The lambda stores what it finds in the outer variable, so the box that ended the wait is the
  // one read and pressed below.
  ASSERT_TRUE(WaitUntil([&] { return (box = FindMessageBox(hoplark->id(), L"Hoplark Hotkey")).has_value(); }));
  EXPECT_NE(box->text.find(L"\"Set Hotkey\""), std::wstring::npos) << "the box says how to choose another";
  EXPECT_TRUE(CanRegisterHotkey(0, VK_RETURN)) << "Hoplark holds Enter";
  PressDialogButton(box->window, IDOK);

  ASSERT_TRUE(hoplark->waitUntilReady());
  // Asked again after start-up: the first check, with the box still open, would not notice a
  // registration made once it is answered.
  EXPECT_TRUE(CanRegisterHotkey(0, VK_RETURN)) << "Hoplark holds Enter";
  EXPECT_TRUE(TrayIconPresent(hoplark->hostWindow(), kTrayIconId));
  EXPECT_EQ(ReadFile(SettingsFile()), "[General]\r\nHotKey=|    13\r\n") << "the file is left as it was";
}

TEST_F(HostTest, ACombinationHeldByAnotherProgramIsReportedAndTheIconStays) {
  // Taken before Hoplark starts and held until the case ends, so Hoplark's own registration has to
  // fail.
  const HeldHotkey other(MOD_CONTROL, '1');
  ASSERT_TRUE(other.held());
  hoplark = std::make_unique<HoplarkProcess>();

  std::optional<MessageBoxSeen> box;
  ASSERT_TRUE(WaitUntil([&] { return (box = FindMessageBox(hoplark->id(), L"Hoplark Hotkey")).has_value(); }));
  EXPECT_NE(box->text.find(L"Ctrl+1"), std::wstring::npos) << "the box names the combination";
  EXPECT_NE(box->text.find(L"\"Set Hotkey\""), std::wstring::npos) << "the box says how to choose another";
  PressDialogButton(box->window, IDOK);

  ASSERT_TRUE(hoplark->waitUntilReady());
  EXPECT_TRUE(TrayIconPresent(hoplark->hostWindow(), kTrayIconId));
  EXPECT_TRUE(hoplark->running());
}

TEST_F(HostTest, ExitRemovesTheIconReleasesTheHotkeyAndEndsTheProcess) {
  start();
  const HWND host = hoplark->hostWindow();
  ASSERT_TRUE(TrayIconPresent(host, kTrayIconId));
  const HWND menu = OpenTrayMenu(hoplark->id());
  ASSERT_TRUE(menu);

  ClickAt(TrayMenuItem(menu, host::MenuCommand::Exit), false);

  ASSERT_TRUE(hoplark->waitForExit());
  EXPECT_EQ(hoplark->exitCode(), 0u);
  EXPECT_FALSE(TrayIconPresent(host, kTrayIconId));
  EXPECT_TRUE(CanRegisterHotkey(MOD_CONTROL, '1'));
}

TEST_F(HostTest, CloseThisMenuChangesNothing) {
  start();
  const HWND menu = OpenTrayMenu(hoplark->id());
  ASSERT_TRUE(menu);
  ClickAt(TrayMenuItem(menu, host::MenuCommand::CloseMenu), false);

  // Clicking returns before the menu has necessarily closed; without this wait the checks below
  // could pass with it still open.
  ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(menu); }));
  EXPECT_TRUE(hoplark->running());
  EXPECT_TRUE(TrayIconPresent(hoplark->hostWindow(), kTrayIconId));
  EXPECT_TRUE(launches({VK_CONTROL, '1'}));
}

TEST_F(HostTest, GeneralHelpOpensTheHelpFileBesideTheProgram) {
  start();
  const HWND menu = OpenTrayMenu(hoplark->id());
  ASSERT_TRUE(menu);
  ClickAt(TrayMenuItem(menu, host::MenuCommand::GeneralHelp), false);

  EXPECT_TRUE(WaitForHelpViewer(hoplark->id()));
  EXPECT_TRUE(TrayIconPresent(hoplark->hostWindow(), kTrayIconId));
}

// Under Wine the viewer's window goes with the process whatever the program
// does: that it is closed first, and that its library stays loaded, is
// shown by the host's logic and by the viewer's own tests.
TEST_F(HostTest, ExitWithHelpOpenEndsTheProcessAndTheViewerGoes) {
  start();
  const HWND host = hoplark->hostWindow();
  ASSERT_TRUE(ChooseTrayMenuItem(hoplark->id(), host::MenuCommand::GeneralHelp));
  const HWND viewer = WaitForHelpViewer(hoplark->id());
  ASSERT_TRUE(viewer);

  ASSERT_TRUE(ChooseTrayMenuItem(hoplark->id(), host::MenuCommand::Exit));
  ASSERT_TRUE(hoplark->waitForExit());
  EXPECT_EQ(hoplark->exitCode(), 0u);
  // The handle was taken while the viewer was open, so this asks about that very window.
  EXPECT_FALSE(IsWindow(viewer));
  EXPECT_FALSE(TrayIconPresent(host, kTrayIconId));
}

TEST_F(HostTest, ANewTaskbarGetsTheIconBackExactlyOnce) {
  start();
  const HWND host = hoplark->hostWindow();
  // What an Explorer restart does: the icons go, then "TaskbarCreated" is broadcast.
  ASSERT_TRUE(DeleteTrayIcon(host, kTrayIconId));
  ASSERT_FALSE(TrayIconPresent(host, kTrayIconId));
  DWORD_PTR ignored = 0;
  // The registered message has the same number in each program that asks for this name, which is
  // how the broadcast reaches the host. The time limit keeps a hung window elsewhere on the
  // desktop from blocking the test.
  SendMessageTimeoutW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0, SMTO_ABORTIFHUNG, 2000,
                      &ignored);

  ASSERT_TRUE(WaitUntil([&] { return TrayIconPresent(host, kTrayIconId); }));
  // Takes away one icon; if another is still found afterwards, the broadcast had added two.
  EXPECT_TRUE(DeleteTrayIcon(host, kTrayIconId));
  EXPECT_FALSE(TrayIconPresent(host, kTrayIconId)) << "the icon was there twice";
}

TEST_F(HostTest, ABroadcastWhileTheIconIsThereNeitherDoublesItNorLeavesItBehind) {
  start();
  const HWND host = hoplark->hostWindow();
  ASSERT_TRUE(TrayIconPresent(host, kTrayIconId));
  // Another program says the taskbar was made anew, though it was not.
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0, SMTO_ABORTIFHUNG, 2000,
                      &ignored);
  ASSERT_TRUE(hoplark->waitUntilReady());

  PostMessageW(host, WM_CLOSE, 0, 0);
  ASSERT_TRUE(hoplark->waitForExit());
  EXPECT_FALSE(TrayIconPresent(host, kTrayIconId)) << "the icon outlived the program";
  // Deleting must fail here: success would mean an icon was still there to delete.
  EXPECT_FALSE(DeleteTrayIcon(host, kTrayIconId)) << "a second icon was left";
}

TEST_F(HostTest, ACancelledShutdownLeavesIconAndHotkey) {
  start();
  const HWND host = hoplark->hostWindow();
  DWORD_PTR ignored = 0;
  // FALSE says the session is not ending after all, so the host must carry on.
  SendMessageTimeoutW(host, WM_ENDSESSION, FALSE, 0, SMTO_ABORTIFHUNG, 2000, &ignored);
  ASSERT_TRUE(hoplark->waitUntilReady());
  // The same handle shows that the window was kept, not closed and made again.
  EXPECT_EQ(hoplark->hostWindow(), host);
  EXPECT_TRUE(TrayIconPresent(host, kTrayIconId));
  EXPECT_TRUE(launches({VK_CONTROL, '1'}));
}

TEST_F(HostTest, AShutdownARestartALogOffOrRestartManagerEndsTheProgram) {
  // ENDSESSION_CLOSEAPP: Restart Manager closing the program for a setup,
  // in any session.
  for (const LPARAM reason : {LPARAM{0}, LPARAM{ENDSESSION_LOGOFF}, LPARAM{ENDSESSION_CLOSEAPP}}) {
    SCOPED_TRACE(reason == 0 ? "shutdown or restart" : reason == ENDSESSION_LOGOFF ? "log-off" : "Restart Manager");
    // Each round needs a new process, as the one before has ended; the settings file from SetUp()
    // serves them all.
    start();
    const HWND host = hoplark->hostWindow();
    DWORD_PTR ignored = 0;
    // Starts as 0, which means a refusal, so a query that gets no answer in time fails the check
    // too.
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(host, WM_QUERYENDSESSION, 0, reason, SMTO_ABORTIFHUNG, 5000, &answer);
    EXPECT_NE(answer, DWORD_PTR{0}) << "the program asked that the session not end";
    // Windows asks first and then tells: TRUE here means the session really ends, with the same
    // reason as in the query.
    SendMessageTimeoutW(host, WM_ENDSESSION, TRUE, reason, SMTO_ABORTIFHUNG, 5000, &ignored);
    ASSERT_TRUE(hoplark->waitForExit());
    EXPECT_FALSE(TrayIconPresent(host, kTrayIconId));
    EXPECT_TRUE(CanRegisterHotkey(MOD_CONTROL, '1'));
  }
}

TEST_F(HostTest, ClosingTheHostWindowEndsTheProgramWhenNoWindowIsLeft) {
  // Posted, as a user's close would be, and sent, as the system or an
  // installer closing programs does.
  for (const bool sent : {false, true}) {
    SCOPED_TRACE(sent ? "sent" : "posted");
    start();
    const HWND host = hoplark->hostWindow();
    if (sent) {
      DWORD_PTR ignored = 0;
      // A sent message runs in the host's window procedure while the sender waits, whereas a
      // posted one comes through its message loop. The call's own result is not used; the
      // process's end decides.
      SendMessageTimeoutW(host, WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
    } else {
      PostMessageW(host, WM_CLOSE, 0, 0);
    }
    ASSERT_TRUE(hoplark->waitForExit());
    EXPECT_EQ(hoplark->exitCode(), 0u);
    EXPECT_FALSE(TrayIconPresent(host, kTrayIconId));
    EXPECT_TRUE(CanRegisterHotkey(MOD_CONTROL, '1'));
  }
}

}  // namespace
}  // namespace hoplark::e2e
