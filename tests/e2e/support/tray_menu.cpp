#include "support/tray_menu.h"

#include <optional>
#include <vector>

#include "support/desktop.h"
#include "support/wait.h"

namespace hoplark::e2e {
namespace {

// The tray menu's items between its separators.
const std::vector<int> kTrayMenuGroups{2, 1, 1, 2};

}  // namespace

HWND OpenTrayMenu(DWORD processId) {
  ClickAt(FirstTrayIconCentre(), true);
  HWND menu = nullptr;
  WaitUntil([&] {
    const auto menus = WindowsOf(processId, L"#32768");
    menu = menus.empty() ? nullptr : menus.front();
    return menu != nullptr;
  });
  // Drawn means its loop runs: a key or a click before that would miss it.
  if (menu && !WaitUntil([&] { return PopupMenuItem(menu, kTrayMenuGroups, 0, 0).has_value(); })) return nullptr;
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
