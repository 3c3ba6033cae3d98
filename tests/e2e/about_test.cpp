// The About window: the splash at every start, and the window from the tray
// icon's double click and from its menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/about_window.h"
#include "support/browser_stub.h"
#include "support/desktop.h"
#include "support/file_content.h"
#include "support/hoplark_process.h"
#include "support/other_program.h"
#include "support/program_folders.h"
#include "support/text.h"
#include "support/tray_menu.h"
#include "support/wait.h"

namespace hoplark::e2e {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr UINT kTrayIconId = 1;
constexpr int kAboutWidth = 6975;  // twips
constexpr int kAboutHeight = 5790;
constexpr int kSplashHeight = 4720;
constexpr const wchar_t* kOk = L"&Ok";
constexpr const wchar_t* kCheckForUpdates = L"Check for &Updates ...";
// The licence in two sentences, word for word.
constexpr const wchar_t* kLegalNotice =
    L"Hoplark is free software under the BSD 2-Clause License: you may use, change and share it if you keep its "
    L"copyright notice and licence.  It comes with no warranty of any kind; you use it at your own risk.";

RECT BoundsOf(HWND window) {
  RECT bounds{};
  GetWindowRect(window, &bounds);
  return bounds;
}

POINT CentreOf(HWND window) {
  const RECT bounds = BoundsOf(window);
  return {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
}

bool Contains(const std::vector<std::wstring>& texts, const std::wstring& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Where centring puts a window of the full designed size, in screen pixels.
POINT CentredTopLeft() {
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  return {(screenWidth - TwipsToPixels(kAboutWidth)) / 2, (screenHeight - TwipsToPixels(kAboutHeight)) / 2};
}

// One press of keys as the keyboard hands it to a window's thread: the downs
// in order and the ups in reverse, each a system key while Alt is down (Alt's
// own release is a plain key). False when the window was gone.
bool PostKeyPress(HWND window, std::initializer_list<WORD> keys) {
  bool altDown = false;
  bool posted = true;
  const auto post = [&](WORD key, bool up) {
    const UINT scanCode = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
    LPARAM data = 1 | (static_cast<LPARAM>(scanCode) << 16);
    const bool systemKey = altDown && !(up && key == VK_MENU);
    if (systemKey) data |= LPARAM{1} << 29;
    if (up) data |= (LPARAM{1} << 30) | (LPARAM{1} << 31);
    const UINT message = systemKey ? (up ? WM_SYSKEYUP : WM_SYSKEYDOWN) : (up ? WM_KEYUP : WM_KEYDOWN);
    posted = PostMessageW(window, message, key, data) && posted;
  };
  for (const WORD key : keys) {
    if (key == VK_MENU) altDown = true;
    post(key, false);
  }
  for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) {
    post(*key, true);
    if (*key == VK_MENU) altDown = false;
  }
  return posted;
}

// Two clicks closer than the double-click time would make one double click.
void WaitPastDoubleClickTime(Clock::time_point lastClick) {
  const auto apart = std::chrono::milliseconds(GetDoubleClickTime() + 100);
  WaitUntil([&] { return Clock::now() - lastClick > apart; });
}

class AboutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFreshProgram();
    WriteFile(SettingsFile(), "[General]\r\nHotKey=| X  49\r\n");
    BrowserStub::ClearLog();
  }
  void TearDown() override { hoplark.reset(); }

  void start() {
    hoplark = std::make_unique<HoplarkProcess>();
    ASSERT_TRUE(WaitUntilStartUpIsOver(*hoplark));
  }
  HWND waitForAboutWindow() { return WaitForAboutWindow(hoplark->id()); }
  // Keys go to the foreground window: the About window has to be it.
  static bool becomesForeground(HWND window) {
    return WaitUntil([&] { return GetForegroundWindow() == window; }, 5s);
  }
  // The host has handled what reached it so far.
  void syncWithHost() {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(hoplark->hostWindow(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
  }
  void expectNothingRan() {
    syncWithHost();
    EXPECT_TRUE(hoplark->running());
    EXPECT_TRUE(WindowsOf(hoplark->id()).empty()) << "a window or message box came up";
    EXPECT_TRUE(BrowserStub::Addresses().empty());
    EXPECT_TRUE(TrayIconPresent(hoplark->hostWindow(), kTrayIconId));
  }
  void expectFullSizeAndCentred(HWND about) {
    const RECT bounds = BoundsOf(about);
    const POINT centred = CentredTopLeft();
    EXPECT_NEAR(bounds.right - bounds.left, TwipsToPixels(kAboutWidth), 1);
    EXPECT_NEAR(bounds.bottom - bounds.top, TwipsToPixels(kAboutHeight), 1);
    EXPECT_NEAR(bounds.left, centred.x, 1);
    EXPECT_NEAR(bounds.top, centred.y, 1);
    EXPECT_EQ(VisibleButtons(about).size(), 2u);
    EXPECT_TRUE(IsWindowVisible(ButtonWithText(about, kOk)));
    EXPECT_TRUE(IsWindowVisible(ButtonWithText(about, kCheckForUpdates)));
    EXPECT_TRUE(Contains(VisibleLabelTexts(about), L"Version 1.0.0"));
  }

  std::unique_ptr<HoplarkProcess> hoplark;
};

TEST_F(AboutTest, TheSplashShowsWithoutButtonsForAboutThreeSecondsAndNoKeyReachesThem) {
  hoplark = std::make_unique<HoplarkProcess>();
  const HWND splash = waitForAboutWindow();
  const auto seen = Clock::now();
  ASSERT_TRUE(splash) << "no splash at start";

  const RECT bounds = BoundsOf(splash);
  const POINT centred = CentredTopLeft();
  EXPECT_NEAR(bounds.bottom - bounds.top, TwipsToPixels(kSplashHeight), 1);
  EXPECT_NEAR(bounds.right - bounds.left, TwipsToPixels(kAboutWidth), 1);
  EXPECT_NEAR(bounds.top, centred.y, 1) << "the splash keeps the top edge of the full window centred";
  EXPECT_NEAR(bounds.left, centred.x, 1);
  EXPECT_TRUE(VisibleButtons(splash).empty());
  const auto labels = VisibleLabelTexts(splash);
  for (const wchar_t* text : {L"Hoplark", L"TM", L"Version 1.0.0", L"ALL RIGHTS RESERVED", kLegalNotice}) {
    EXPECT_TRUE(Contains(labels, text)) << "no label reads " << Narrow(text);
  }
  EXPECT_EQ(WindowTitle(splash), L"");
  EXPECT_FALSE(HasTaskbarButton(splash));

  // The keys of both buttons, and Enter and Space, while nothing else of
  // Hoplark is up: a reached update button would open the history page.
  // The splash never takes the foreground itself; put it there. Hoplark's
  // thread sleeps while the splash shows: it takes the activation, and any
  // key, only in the pump after its sleep, just before the splash closes.
  // Typed keys would find no focus before then and be dropped, so the
  // presses are queued to the splash behind the activation, to meet the
  // dialog keys as typed ones do. They must be queued well before that pump,
  // and the splash must still be the foreground then: an activation that
  // follows the previous case's windows (seen once in a loaded run) is
  // answered by putting the splash there again.
  EXPECT_TRUE(SetForegroundWindow(splash));
  for (const auto keys : {std::initializer_list<WORD>{VK_MENU, 'U'}, {VK_MENU, 'O'}, {VK_RETURN}, {VK_SPACE}}) {
    EXPECT_TRUE(PostKeyPress(splash, keys)) << "the splash closed before the keys were in its queue";
  }
  EXPECT_LT(Clock::now() - seen, 2s) << "the keys were queued too late to be sure the splash still took them";
  ASSERT_TRUE(WaitUntil([&] {
    if (!IsWindow(splash)) return true;
    const HWND foreground = GetForegroundWindow();
    if (foreground && foreground != splash) SetForegroundWindow(splash);
    return false;
  }, 10s)) << "the splash stayed";
  const auto shown = Clock::now() - seen;
  EXPECT_GE(shown, 2500ms);
  EXPECT_LE(shown, 6s);
  ASSERT_TRUE(hoplark->waitUntilReady());
  expectNothingRan();

  // The taskbar probe above sees a button where there is one.
  const HWND plainWindow = CreateWindowExW(0, L"STATIC", L"Plain", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                                           nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  EXPECT_TRUE(WaitUntil([&] { return HasTaskbarButton(plainWindow); }, 5s));
  DestroyWindow(plainWindow);
}

TEST_F(AboutTest, TheMenuOpensTheWindowAtFullSizeCentredAndEscapeOrAltF4ClosesItForGood) {
  start();
  auto lastClick = Clock::now();
  // A window closed by the system's close key must open again next time.
  for (const bool altF4 : {true, false}) {
    SCOPED_TRACE(altF4 ? "closed with Alt+F4" : "opened again, closed with Escape");
    WaitPastDoubleClickTime(lastClick);
    const HWND menu = OpenTrayMenu(hoplark->id());
    ASSERT_TRUE(menu);
    ClickAt(TrayMenuItem(menu, host::MenuCommand::About), false);
    lastClick = Clock::now();

    const HWND about = waitForAboutWindow();
    ASSERT_TRUE(about);
    expectFullSizeAndCentred(about);
    EXPECT_FALSE(HasTaskbarButton(about));

    ASSERT_TRUE(becomesForeground(about));
    if (altF4) {
      PressKeys({VK_MENU, VK_F4});
    } else {
      PressKeys({VK_ESCAPE});
    }
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(about); }));
    expectNothingRan();
  }
}

TEST_F(AboutTest, ADoubleClickOpensTheWindowAndASecondOneWhileItIsOpenDoesNothing) {
  start();
  DoubleClickAt(FirstTrayIconCentre());
  auto lastClick = Clock::now();
  const HWND about = waitForAboutWindow();
  ASSERT_TRUE(about) << "no About window after a double click on the tray icon";
  expectFullSizeAndCentred(about);

  WaitPastDoubleClickTime(lastClick);
  DoubleClickAt(FirstTrayIconCentre());
  lastClick = Clock::now();
  EXPECT_FALSE(WaitUntil([&] { return WindowsOf(hoplark->id()).size() > 1; }, 2s));
  EXPECT_EQ(AboutWindows(hoplark->id()), std::vector<HWND>{about}) << "the open window is the one shown first";

  ClickAt(CentreOf(ButtonWithText(about, kOk)), false);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(about); }));

  // The busy flag went with the window: the next double click opens it anew.
  WaitPastDoubleClickTime(lastClick);
  DoubleClickAt(FirstTrayIconCentre());
  const HWND again = waitForAboutWindow();
  ASSERT_TRUE(again);
  ASSERT_TRUE(becomesForeground(again));
  PressKeys({VK_ESCAPE});
  EXPECT_TRUE(WaitUntil([&] { return AboutWindows(hoplark->id()).empty(); }));
}

// Keys typed while Hoplark starts (at sign-in, say) stay with the program
// they were typed in.
TEST_F(AboutTest, TheSplashLeavesTheForegroundWithTheOtherProgram) {
  OtherProgram notepad;
  ASSERT_TRUE(notepad.bringToForeground()) << "notepad did not come to the foreground";
  hoplark = std::make_unique<HoplarkProcess>();
  const HWND splash = waitForAboutWindow();
  ASSERT_TRUE(splash) << "no splash at start";
  EXPECT_TRUE(Contains(VisibleLabelTexts(splash), L"Version 1.0.0"));

  // Checked at every look until the splash has gone.
  HWND lostTo = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    if (!lostTo && GetForegroundWindow() != notepad.window()) lostTo = GetForegroundWindow();
    return !IsWindow(splash);
  })) << "the splash stayed";
  EXPECT_EQ(lostTo, nullptr) << "the foreground went to " << (lostTo == splash ? "the splash" : "another window");
  EXPECT_EQ(GetForegroundWindow(), notepad.window());
  ASSERT_TRUE(hoplark->waitUntilReady());
}

// The About window has no taskbar button: once another window covers it,
// the icon is the user's way back to it, or to the question it asks.
TEST_F(AboutTest, WhileTheWindowIsOpenTheIconBringsItBackFromBehindAnotherProgram) {
  start();
  DoubleClickAt(FirstTrayIconCentre());
  auto lastClick = Clock::now();
  const HWND about = waitForAboutWindow();
  ASSERT_TRUE(about);
  ASSERT_TRUE(becomesForeground(about));

  // The user works in another program, once Hoplark has had every click.
  OtherProgram notepad;
  const auto coverWithNotepad = [&] {
    WaitPastDoubleClickTime(lastClick);
    syncWithHost();
    return notepad.bringToForeground();
  };

  ASSERT_TRUE(coverWithNotepad()) << "notepad did not come to the foreground";
  DoubleClickAt(FirstTrayIconCentre());
  lastClick = Clock::now();
  EXPECT_TRUE(becomesForeground(about)) << "a double click left the About window behind";

  // The right button, which would open the menu otherwise.
  ASSERT_TRUE(coverWithNotepad());
  ClickAt(FirstTrayIconCentre(), true);
  lastClick = Clock::now();
  EXPECT_TRUE(becomesForeground(about)) << "a right click left the About window behind";
  syncWithHost();
  EXPECT_EQ(WindowsOf(hoplark->id()), std::vector<HWND>{about}) << "a menu or a second window came up";

  // The update check's question, owned by the window, is what comes forward.
  ASSERT_TRUE(becomesForeground(about));
  PressKeys({VK_MENU, 'U'});
  std::optional<MessageBoxSeen> question;
  ASSERT_TRUE(WaitUntil([&] { return (question = FindMessageBox(hoplark->id(), L"Version Check")).has_value(); }));
  ASSERT_TRUE(becomesForeground(question->window));
  ASSERT_TRUE(coverWithNotepad());
  ClickAt(FirstTrayIconCentre(), false);
  EXPECT_TRUE(becomesForeground(question->window)) << "a click left the question behind";

  PressDialogButton(question->window, IDYES);  // satisfied with this version: go on
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(question->window); }));
  ASSERT_TRUE(becomesForeground(about)) << "the window did not get the activation back from its question";
  PressKeys({VK_ESCAPE});
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(about); }));
  // The history page opens through the shell and the stub browser it starts:
  // it is there when the stub has written it down.
  ASSERT_TRUE(WaitUntil([] { return !BrowserStub::Addresses().empty(); })) << "the check opened no page";
  EXPECT_EQ(BrowserStub::Addresses().size(), 1u) << "only the check opened a page";
}

TEST_F(AboutTest, TheUpdateButtonRunsTheCheckAndTheWindowStaysOpen) {
  start();
  DoubleClickAt(FirstTrayIconCentre());
  const HWND about = waitForAboutWindow();
  ASSERT_TRUE(about);
  ASSERT_TRUE(becomesForeground(about));
  PressKeys({VK_MENU, 'U'});  // its access key

  // No updater beside the program: the history page and the question.
  ASSERT_TRUE(WaitUntil([] { return BrowserStub::Addresses().size() == 1; }));
  EXPECT_EQ(BrowserStub::Addresses().front(), "http://www.hoplark.example/hlk/history.htm");
  std::optional<MessageBoxSeen> question;
  ASSERT_TRUE(WaitUntil([&] { return (question = FindMessageBox(hoplark->id(), L"Version Check")).has_value(); }));
  PressDialogButton(question->window, IDYES);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(question->window); }));

  syncWithHost();
  EXPECT_TRUE(IsWindowVisible(about)) << "the About window closed with the check";
  ClickAt(CentreOf(ButtonWithText(about, kOk)), false);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(about); }));
  EXPECT_TRUE(hoplark->running());
}

TEST_F(AboutTest, DismissingTheTrayMenuRunsNoCommand) {
  start();
  HWND menu = OpenTrayMenu(hoplark->id());
  ASSERT_TRUE(menu);
  auto lastClick = Clock::now();
  // Keys reach a popup menu only while the pointer is over it.
  const POINT over = TrayMenuItem(menu, host::MenuCommand::About);
  SetCursorPos(over.x, over.y);
  PressKeys({VK_ESCAPE});
  ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(menu); }));
  expectNothingRan();

  WaitPastDoubleClickTime(lastClick);
  menu = OpenTrayMenu(hoplark->id());
  ASSERT_TRUE(menu);
  ClickAt({100, 100}, false);  // on the desktop, away from the menu
  ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(menu); }));
  expectNothingRan();
}

}  // namespace
}  // namespace hoplark::e2e
