#include "support/tray_menu.h"

#include <optional>

#include "support/desktop.h"
#include "support/wait.h"

namespace hoplark::e2e {

bool ChooseTrayMenuItem(DWORD processId, std::size_t group, int index) {
  ClickAt(FirstTrayIconCentre(), true);
  HWND menu = nullptr;
  if (!WaitUntil([&] {
        const auto menus = WindowsOf(processId, L"#32768");
        menu = menus.empty() ? nullptr : menus.front();
        return menu != nullptr;
      })) {
    return false;
  }
  std::optional<POINT> item;
  if (!WaitUntil([&] { return (item = PopupMenuItem(menu, {2, 1, 1, 2}, group, index)).has_value(); })) return false;
  ClickAt(*item, false);
  return true;
}

}  // namespace hoplark::e2e
