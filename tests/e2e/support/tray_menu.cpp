#include "support/tray_menu.h"

#include <optional>
#include <vector>

#include "support/desktop.h"
#include "support/wait.h"

namespace hoplark::e2e {
namespace {

using host::kTrayMenu;
using host::MenuCommand;

// Where an item stands in the menu as it is drawn: its group (the runs
// between separators) and its place in the group. Wine keeps another
// process's menu out of reach, so the place comes from the menu table.
struct ItemPlace {
  std::size_t group = 0;
  int index = 0;
};

// How many items each group holds, as the menu table lays them out.
std::vector<int> ItemsPerGroup() {
  std::vector<int> groups;
  for (const auto& item : kTrayMenu) {
    if (groups.empty() || item.startsGroup) groups.push_back(0);
    ++groups.back();
  }
  return groups;
}

ItemPlace PlaceOf(MenuCommand command) {
  ItemPlace place;
  for (const auto& item : kTrayMenu) {
    if (item.startsGroup) place = {place.group + 1, 0};
    if (item.command == command) return place;
    ++place.index;
  }
  return place;
}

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

// The item's centre once the menu is painted with the table's groups.
std::optional<POINT> ShownItem(HWND menu, MenuCommand command) {
  const ItemPlace place = PlaceOf(command);
  return PopupMenuItem(menu, ItemsPerGroup(), place.group, place.index);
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
  if (menu && !WaitUntil([&] { return ShownItem(menu, kTrayMenu.front().command).has_value() && IsTracked(menu); })) {
    return nullptr;
  }
  return menu;
}

POINT TrayMenuItem(HWND menu, MenuCommand command) {
  std::optional<POINT> item;
  WaitUntil([&] { return (item = ShownItem(menu, command)).has_value(); });
  return item.value_or(POINT{-1, -1});
}

bool ChooseTrayMenuItem(DWORD processId, MenuCommand command) {
  const HWND menu = OpenTrayMenu(processId);
  if (!menu) return false;
  const POINT item = TrayMenuItem(menu, command);
  if (item.x < 0) return false;
  ClickAt(item, false);
  return true;
}

}  // namespace hoplark::e2e
