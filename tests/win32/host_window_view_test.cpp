// The host's real window: its caption and the popup menu as it is shown.
// The menu is read inside the process: Wine keeps a menu's items out of
// other processes' reach, so the end-to-end tests pick items by position.
#include "host/host_window_win32.h"

#include <gtest/gtest.h>

#include "e2e/support/key_input.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace hoplark::host {
namespace {

constexpr const wchar_t* kSeparator = L"-";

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

  // A thread timer: the menu's own loop dispatches it.
  void arm() { timer_ = SetTimer(nullptr, 0, 20, &ShownMenuReader::onTimer); }
  const std::vector<std::wstring>& items() const { return items_; }

 private:
  static void CALLBACK onTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (!reader_ || !reader_->items_.empty()) return;
    const HWND window = FindWindowW(L"#32768", nullptr);
    const auto menu = window ? reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0)) : nullptr;
    if (!menu) return;
    for (int position = 0; position < GetMenuItemCount(menu); ++position) reader_->items_.push_back(ItemText(menu, position));
    EndMenu();
  }

  static std::wstring ItemText(HMENU menu, int position) {
    MENUITEMINFOW item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_FTYPE | MIIM_STRING;
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &item)) return L"?";
    if (item.fType & MFT_SEPARATOR) return kSeparator;
    std::wstring text(item.cch + 1, L'\0');
    item.dwTypeData = text.data();
    item.cch = static_cast<UINT>(text.size());
    GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &item);
    text.resize(item.cch);
    return text;
  }

  static inline ShownMenuReader* reader_ = nullptr;
  UINT_PTR timer_ = 0;
  std::vector<std::wstring> items_;
};

class HostWindowViewTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(view.create()); }
  void TearDown() override { view.destroy(); }
  HostWindowWin32 view;
};

TEST_F(HostWindowViewTest, TheWindowIsCaptionedWithTheProgramsName) {
  wchar_t caption[64] = {};
  GetWindowTextW(view.handle(), caption, 64);
  EXPECT_STREQ(caption, L"Hoplark");
}

TEST_F(HostWindowViewTest, TheMenuShowsItsItemsWithTheirAccessKeysAndSeparatorsInOrder) {
  ShownMenuReader reader;
  reader.arm();
  EXPECT_FALSE(view.showPopupMenu().has_value()) << "closed by the reader, the menu chooses nothing";
  const std::vector<std::wstring> expected{L"About Hoplark", L"Check For &Updates", kSeparator,
                                           L"General Help",  kSeparator,            L"Set Hotkey",
                                           kSeparator,       L"Close this Menu",    L"Exit Hoplark"};
  EXPECT_EQ(reader.items(), expected);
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
