#include "support/tray_menu.h"

#include <optional>
#include <vector>

#include "support/desktop.h"
#include "support/wait.h"

namespace hoplark::e2e {
namespace {

// The tray menu's items between its separators.
const std::vector<int> kTrayMenuGroups{2, 1, 1, 2};

// Tracked: the menu's thread has the foreground and holds the capture in
// menu mode, so that a click anywhere reaches the menu. The menu is drawn
// a moment before its thread takes the capture.
bool IsTracked(HWND menu) {
  const DWORD thread = GetWindowThreadProcessId(menu, nullptr);
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  return GetGUIThreadInfo(thread, &info) && (info.flags & GUI_INMENUMODE) && info.hwndCapture &&
         GetWindowThreadProcessId(GetForegroundWindow(), nullptr) == thread;
}

}  // namespace

HWND OpenTrayMenu(DWORD processId) {
  ClickAt(FirstTrayIconCentre(), true);
  HWND menu = nullptr;
  WaitUntil([&] {
    const auto menus = WindowsOf(processId, L"#32768");
    menu = menus.empty() ? nullptr : menus.front();
    return menu != nullptr;
  });
  // Drawn and tracked means its loop runs: a key or a click before that
  // would miss it.
  if (menu && !WaitUntil([&] { return PopupMenuItem(menu, kTrayMenuGroups, 0, 0).has_value() && IsTracked(menu); })) {
    return nullptr;
  }
  return menu;
}

POINT TrayMenuItem(HWND menu, std::size_t group, int index) {
  std::optional<POINT> item;
  WaitUntil([&] { return (item = PopupMenuItem(menu, kTrayMenuGroups, group, index)).has_value(); });
  return item.value_or(POINT{-1, -1});
}

bool ChooseTrayMenuItem(DWORD processId, std::size_t group, int index) {
  const HWND menu = OpenTrayMenu(processId);
  if (!menu) return false;
  const POINT item = TrayMenuItem(menu, group, index);
  if (item.x < 0) return false;
  ClickAt(item, false);
  return true;
}

}  // namespace hoplark::e2e
