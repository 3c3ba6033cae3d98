// The host's real window: its caption and the popup menu as it is shown.
// The menu is read inside the process: Wine keeps a menu's items out of
// other processes' reach, so the end-to-end tests place an item by the menu
// table and the separators they see, which this test ties to the real menu.
#include "host/host_window_win32.h"

#include "platform/win32/windowing/app_messages.h"
#include "platform/win32/services/win32_clipboard.h"
#include "platform/win32/services/win32_global_atoms.h"
#include "platform/win32/services/win32_message_boxes.h"
#include "platform/win32/services/win32_process_control.h"
#include "platform/win32/services/win32_profile.h"
#include "platform/win32/services/win32_shell.h"
#include "platform/win32/services/win32_ui_thread.h"
#include "platform/win32/toolkit/handles.h"

#include <gtest/gtest.h>

#include "e2e/support/key_input.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "host/tray_menu.h"
#include "platform/win32/toolkit/wide_text.h"

namespace hoplark::host {
namespace {

constexpr const wchar_t* kSeparator = L"-";

// One item of a menu: its caption (kSeparator for a separator) and its id.
using ShownItem = std::pair<std::wstring, UINT>;

// Reads the popup menu that is up in this thread's menu loop, then closes it.
class ShownMenuReader {
 public:
  ShownMenuReader() { reader_ = this; }
  ~ShownMenuReader() {
    KillTimer(nullptr, timer_);
    reader_ = nullptr;
  }
  ShownMenuReader(const ShownMenuReader&) = delete;
  ShownMenuReader& operator=(const ShownMenuReader&) = delete;

  // A thread timer: the menu's own loop dispatches it. `beforeClosing` runs
  // once the menu has been read, before it is closed.
  void arm(std::function<void()> beforeClosing = {}) {
    beforeClosing_ = std::move(beforeClosing);
    timer_ = SetTimer(nullptr, 0, 20, &ShownMenuReader::onTimer);
  }
  const std::vector<ShownItem>& items() const { return items_; }

  // Where the menu stood and which window had the foreground meanwhile.
  const RECT& place() const { return place_; }
  HWND foreground() const { return foreground_; }

 private:
  static void CALLBACK onTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (!reader_ || !reader_->items_.empty()) return;
    const HWND window = FindWindowW(L"#32768", nullptr);
    const auto menu = window ? reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0)) : nullptr;
    if (!menu) return;
    GetWindowRect(window, &reader_->place_);
    reader_->foreground_ = GetForegroundWindow();
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
      reader_->items_.push_back(Item(menu, position));
    }
    if (reader_->beforeClosing_) reader_->beforeClosing_();
    EndMenu();
  }

  static ShownItem Item(HMENU menu, int position) {
    MENUITEMINFOW item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_FTYPE | MIIM_STRING | MIIM_ID;
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &item)) return {L"?", 0};
    if (item.fType & MFT_SEPARATOR) return {kSeparator, item.wID};
    std::wstring text(item.cch + 1, L'\0');
    item.dwTypeData = text.data();
    item.cch = static_cast<UINT>(text.size());
    GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &item);
    text.resize(item.cch);
    return {text, item.wID};
  }

  static inline ShownMenuReader* reader_ = nullptr;
  UINT_PTR timer_ = 0;
  std::function<void()> beforeClosing_;
  std::vector<ShownItem> items_;
  RECT place_{};
  HWND foreground_ = nullptr;
};

// What the view asked of the shell's notification area, which it then does.
// The shell's answer to such a call comes by a message sent across
// programs, and while the thread waits for it the taskbar may deliver a
// click on the icon: at a chosen call this stand-in does the same, sending
// the click to the icon's window before it makes the call.
std::vector<DWORD> askedOfNotificationArea;
struct ClickDuringCall {
  DWORD call = 0;
  bool armed = false;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  bool underway = false;  // the call is being made
};
ClickDuringCall clickDuringCall;

BOOL WINAPI RecordingNotifyIcon(DWORD message, NOTIFYICONDATAW* data) {
  askedOfNotificationArea.push_back(message);
  clickDuringCall.underway = true;
  if (clickDuringCall.armed && message == clickDuringCall.call) {
    clickDuringCall.armed = false;
    SendMessageW(data->hWnd, platform::win32::kTrayCallbackMessage, clickDuringCall.wParam, clickDuringCall.lParam);
  }
  const BOOL result = Shell_NotifyIconW(message, data);
  clickDuringCall.underway = false;
  return result;
}

class HostWindowViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    askedOfNotificationArea.clear();
    ASSERT_TRUE(view.create());
  }
  void TearDown() override {
    clickDuringCall = {};
    view.destroy();
  }
  HostWindowWin32 view{&RegisterHotKey, &RecordingNotifyIcon};
};

TEST_F(HostWindowViewTest, TheWindowIsCaptionedWithTheProgramsName) {
  wchar_t caption[64] = {};
  GetWindowTextW(view.handle(), caption, 64);
  EXPECT_STREQ(caption, L"Hoplark");
}

TEST_F(HostWindowViewTest, TheMenuShowsTheTablesItemsWithTheirAccessKeysIdsAndSeparatorsInOrder) {
  ShownMenuReader reader;
  reader.arm();
  EXPECT_FALSE(view.showPopupMenu(std::nullopt, MenuOpening::ByMouse).has_value()) << "closed by the reader, the menu chooses nothing";
  std::vector<ShownItem> expected;
  for (const TrayMenuItem& item : kTrayMenu) {
    if (item.startsGroup) expected.emplace_back(kSeparator, 0);
    expected.emplace_back(platform::win32::Widen(item.caption), MenuCommandId(item.command));
  }
  EXPECT_EQ(reader.items(), expected);
}

// The host's logic with the system's services, never loaded: the messages
// are sent to its window as the shell sends them, with the icon shown in
// the version-4 form.
class HostTrayCallbackTest : public HostWindowViewTest {
 protected:
  void SetUp() override {
    HostWindowViewTest::SetUp();
    view.attach(logic);
    ASSERT_TRUE(view.addTrayIcon());
    ASSERT_TRUE(view.setTrayIconVersion()) << "the shell takes the version-4 callback";
  }
  void TearDown() override {
    view.deleteTrayIcon();
    HostWindowViewTest::TearDown();
  }
  // wParam: the anchor; lParam: the message, and the icon's id above it.
  void sendCallback(UINT message, POINT anchor) {
    SendMessageW(view.handle(), platform::win32::kTrayCallbackMessage,
                 MAKEWPARAM(static_cast<WORD>(anchor.x), static_cast<WORD>(anchor.y)),
                 MAKELPARAM(message, platform::win32::kTrayIconId));
  }

  platform::win32::Win32Profile profile;
  platform::win32::Win32GlobalAtoms atoms;
  platform::win32::Win32MessageBoxes boxes;
  platform::win32::Win32ProcessControl process;
  platform::win32::Win32MessagePump pump;
  platform::win32::Win32Sleeper sleeper;
  platform::win32::Win32Clipboard clipboard;
  platform::win32::Win32Shell shell;
  launcher::AddressLauncher launcher{clipboard, shell, boxes};
  ProcessValues values;
  int aboutShown = 0;
  int aboutShownDuringACall = 0;
  HostWindow logic{{view, profile, atoms, boxes, process, pump, sleeper},
                   launcher,
                   values,
                   HostCommands{.showAboutModal = [this] {
                     ++aboutShown;
                     if (clickDuringCall.underway) ++aboutShownDuringACall;
                   }}};
};

// Handles what is queued for the window, as the message loop would.
void HandleQueuedMessages(HWND window) {
  MSG message;
  while (PeekMessageW(&message, window, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

// Where the shell tells the icon's rectangle, the menu stands beside the
// icon and leaves it (and the taskbar) uncovered; where it does not (Wine
// 8.0, measured: Shell_NotifyIconGetRect fails), the menu opens at the
// anchor as before.
TEST_F(HostTrayCallbackTest, ShiftF10OnTheIconOpensTheMenuBesideTheIconWithTheKeyboardFocus) {
  NOTIFYICONIDENTIFIER identifier{sizeof identifier, view.handle(), platform::win32::kTrayIconId, {}};
  RECT icon{};
  const bool iconPlaceKnown = SUCCEEDED(Shell_NotifyIconGetRect(&identifier, &icon)) && !IsRectEmpty(&icon);

  ShownMenuReader reader;
  reader.arm();
  sendCallback(WM_CONTEXTMENU, {300, 200});
  ASSERT_FALSE(reader.items().empty()) << "a menu came up";
  const bool rightToLeft = GetSystemMetrics(SM_MENUDROPALIGNMENT) != 0;
  const LONG alignedEdge = rightToLeft ? reader.place().right : reader.place().left;
  if (iconPlaceKnown) {
    RECT overlap{};
    const RECT menu = reader.place();
    // The system may shift it sideways to keep it on the monitor.
    EXPECT_FALSE(IntersectRect(&overlap, &menu, &icon)) << "the menu leaves the icon uncovered";
  } else {
    EXPECT_EQ(alignedEdge, 300);
    EXPECT_EQ(reader.place().top, 200);
  }
  EXPECT_EQ(reader.foreground(), view.handle()) << "the menu's owner has the keyboard";
}

// A menu opened from the keyboard gives the keys back to the icons when it
// goes with Escape, which leaves the foreground with the program; a click
// into another window gave that window the foreground, and the focus stays
// there.
TEST_F(HostTrayCallbackTest, AKeyboardMenuGivesTheFocusBackToTheIconsOnlyWhenTheProgramKeptTheForeground) {
  const platform::win32::UniqueWindow other(CreateWindowExW(0, L"STATIC", L"Another program",
                                                            WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                                            nullptr, GetModuleHandleW(nullptr), nullptr));
  ASSERT_TRUE(other);
  struct Case {
    const char* name;
    bool otherTakesTheForeground;
    int focusReturns;
  };
  for (const auto& c : {Case{"dismissed with the foreground kept (Escape)", false, 1},
                        Case{"dismissed by a click into another window", true, 0}}) {
    SCOPED_TRACE(c.name);
    HWND foregroundAfter = nullptr;
    ShownMenuReader reader;
    reader.arm([&] {
      if (c.otherTakesTheForeground) SetForegroundWindow(other.get());
      foregroundAfter = GetForegroundWindow();
    });
    askedOfNotificationArea.clear();
    sendCallback(WM_CONTEXTMENU, {300, 200});
    ASSERT_FALSE(reader.items().empty()) << "a menu came up";
    ASSERT_EQ(foregroundAfter, c.otherTakesTheForeground ? other.get() : view.handle());
    EXPECT_EQ(std::count(askedOfNotificationArea.begin(), askedOfNotificationArea.end(), DWORD{NIM_SETFOCUS}),
              c.focusReturns);
  }
}

TEST_F(HostTrayCallbackTest, SpaceOrEnterOnTheIconOpensAboutAndAClickDoesNot) {
  sendCallback(WM_LBUTTONUP, {300, 200});
  sendCallback(NIN_SELECT, {300, 200});
  EXPECT_EQ(aboutShown, 0) << "a single click does nothing";
  sendCallback(NIN_KEYSELECT, {300, 200});
  EXPECT_EQ(aboutShown, 1);
}

// Handled inside the call, a click could open the menu and, by Set Hotkey,
// unload the window and free the icon the call still writes to.
TEST_F(HostTrayCallbackTest, AClickWhileTheShellAnswersACallIsHandledOnceTheCallIsOver) {
  // In the original version's form, as the icon has it until the version call returns.
  clickDuringCall = {.call = NIM_SETVERSION, .armed = true, .wParam = platform::win32::kTrayIconId,
                     .lParam = WM_LBUTTONDBLCLK};
  EXPECT_TRUE(view.setTrayIconVersion());
  EXPECT_FALSE(clickDuringCall.armed) << "the click was sent";
  EXPECT_EQ(aboutShownDuringACall, 0);
  EXPECT_EQ(aboutShown, 0) << "not before the message loop takes it";
  HandleQueuedMessages(view.handle());
  EXPECT_EQ(aboutShown, 1);
  EXPECT_EQ(aboutShownDuringACall, 0);
}

TEST_F(HostTrayCallbackTest, AMenuAskedForWhileTheShellAnswersACallOpensAfterwardsAtItsAnchor) {
  clickDuringCall = {.call = NIM_MODIFY, .armed = true, .wParam = MAKEWPARAM(300, 200),
                     .lParam = MAKELPARAM(WM_CONTEXTMENU, platform::win32::kTrayIconId)};
  ShownMenuReader reader;
  reader.arm();  // also closes a menu that would come up inside the call
  EXPECT_TRUE(view.modifyTrayIcon());
  EXPECT_TRUE(reader.items().empty()) << "the menu came up inside the call";
  HandleQueuedMessages(view.handle());
  ASSERT_FALSE(reader.items().empty()) << "a menu came up once the call was over";
  const LONG alignedEdge = GetSystemMetrics(SM_MENUDROPALIGNMENT) ? reader.place().right : reader.place().left;
  EXPECT_EQ(alignedEdge, 300);
  EXPECT_EQ(reader.place().top, 200);
}

using e2e::KeyInput;

// The hotkey messages that reach the window until `last` arrives or a
// deadline passes: each is taken from the queue as it comes.
int HotkeyMessagesUntil(HWND window, UINT last) {
  int count = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_HOTKEY && message.hwnd == window) ++count;
      if (message.message == last && message.hwnd == window) return count;
      DispatchMessageW(&message);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
  }
  return -1;
}

// What the view asked of the system's registration, which it then makes.
UINT askedModifiers = 0;
BOOL WINAPI RecordingRegisterHotkey(HWND window, int id, UINT modifiers, UINT virtualKey) {
  askedModifiers = modifiers;
  return RegisterHotKey(window, id, modifiers, virtualKey);
}

TEST(HostWindowViewRegistrationTest, TheHotkeyIsRegisteredWithoutRepeat) {
  HostWindowWin32 view(&RecordingRegisterHotkey);
  ASSERT_TRUE(view.create());
  constexpr int kId = 0x7E02;
  EXPECT_TRUE(view.registerHotkey(kId, MOD_CONTROL | MOD_ALT, VK_F8));
  EXPECT_EQ(askedModifiers, UINT{MOD_CONTROL | MOD_ALT | MOD_NOREPEAT});
  view.unregisterHotkey(kId);
  view.destroy();
}

bool RunsUnderWine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// Windows sends a held hotkey's repeats unless the registration asks for no
// repeat; Wine 8 ignores that request (measured: five messages for five
// downs), so this runs on Windows only.
TEST_F(HostWindowViewTest, AHeldHotkeyReachesTheWindowOnce) {
  if (RunsUnderWine()) GTEST_SKIP() << "Wine sends a held hotkey's repeats whatever the registration asks";
  constexpr int kId = 0x7E01;
  constexpr UINT kDone = WM_APP + 7;
  ASSERT_TRUE(view.registerHotkey(kId, MOD_CONTROL | MOD_SHIFT, VK_F9));
  // Held down, the key repeats: the system sends it down again and again.
  std::vector<INPUT> keys{KeyInput(VK_CONTROL, false), KeyInput(VK_SHIFT, false)};
  for (int repeat = 0; repeat < 5; ++repeat) keys.push_back(KeyInput(VK_F9, false));
  for (const WORD key : {WORD{VK_F9}, WORD{VK_SHIFT}, WORD{VK_CONTROL}}) keys.push_back(KeyInput(key, true));
  ASSERT_EQ(SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT)), keys.size());
  // Input is handled in order: once the last key is up, every hotkey
  // message of the presses is queued before the one posted now.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (GetAsyncKeyState(VK_CONTROL) < 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  PostMessageW(view.handle(), kDone, 0, 0);
  EXPECT_EQ(HotkeyMessagesUntil(view.handle(), kDone), 1);
  view.unregisterHotkey(kId);
}

}  // namespace
}  // namespace hoplark::host
