// Waits until a running Hoplark is at rest on the desktop, for scripts/run's
// picture: either its hotkey editor (the first start) slid in, centred,
// still for a while and painted anew, or its tray icon shown with none of
// its windows (the splash) on the screen. Prints which and exits 0; exits 1
// when neither comes within two minutes.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <shellapi.h>

#include "support/desktop.h"
#include "support/editor_window.h"
#include "support/wait.h"

namespace {

using namespace hoplark::e2e;
using Clock = std::chrono::steady_clock;

constexpr auto kStillFor = std::chrono::milliseconds(700);

// A harmless probe: modifying with no flags succeeds only for an icon that
// is there.
bool TrayIconShown(HWND host) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = host;
  data.uID = 1;  // the program's one icon
  return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

enum class Rest { None, Editor, Tray };

// What is at rest now, and where: an editor's place, or nothing for the tray.
struct Look {
  Rest rest = Rest::None;
  HWND window = nullptr;
  RECT place{};
  bool operator==(const Look& other) const {
    return rest == other.rest && window == other.window && EqualRect(&place, &other.place);
  }
};

Look LookNow() {
  const HWND editor = FindWindowW(L"HoplarkHotkeyEditor", nullptr);
  if (editor && IsWindowVisible(editor) && CentredOnScreen(editor)) return {Rest::Editor, editor, ScreenRectOf(editor)};
  const HWND host = FindWindowW(L"HoplarkHostWindow", nullptr);
  if (!host || !TrayIconShown(host)) return {};
  DWORD processId = 0;
  GetWindowThreadProcessId(host, &processId);
  return WindowsOf(processId).empty() ? Look{Rest::Tray, host, {}} : Look{};
}

}  // namespace

int wmain() {
  Look last;
  auto since = Clock::now();
  const bool atRest = WaitUntil(
      [&] {
        const Look now = LookNow();
        if (!(now == last)) {
          last = now;
          since = Clock::now();
        }
        return last.rest != Rest::None && Clock::now() - since >= kStillFor;
      },
      std::chrono::minutes(2));
  if (!atRest) {
    std::puts("not at rest");
    return 1;
  }
  if (last.rest == Rest::Editor) {
    // Painted now, frame and controls: the last steps of the slide may have
    // left parts of it to a paint still waiting in its queue.
    RedrawWindow(last.window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    std::puts("editor");
  } else {
    std::puts("tray");
  }
  return 0;
}
