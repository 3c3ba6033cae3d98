#include "host/tray_menu_placement.h"

#include <algorithm>

namespace hoplark::host {

TrayMenuPlacement PlaceTrayMenu(const TrayMenuRequest& request) {
  TrayMenuPlacement placement;
  placement.rightAligned = request.dropRightAligned;
  placement.at = request.anchor.value_or(request.cursor);
  if (request.opening != MenuOpening::ByKeyboard || !request.icon) return placement;

  const ScreenRect& icon = *request.icon;
  placement.at = {request.dropRightAligned ? icon.right : icon.left, icon.top};
  ScreenRect clear = icon;
  bool vertically = true;
  // An icon inside the work area (an auto-hidden taskbar, the overflow of
  // hidden icons) has no taskbar to keep clear of beyond itself.
  if (const auto& work = request.workArea) {
    if (icon.top >= work->bottom) {
      clear.top = std::min(icon.top, work->bottom);
    } else if (icon.bottom <= work->top) {
      clear.bottom = std::max(icon.bottom, work->top);
    } else if (icon.left >= work->right) {
      clear.left = std::min(icon.left, work->right);
      vertically = false;
    } else if (icon.right <= work->left) {
      clear.right = std::max(icon.right, work->left);
      vertically = false;
    }
  }
  placement.keepClear = clear;
  placement.movesVertically = vertically;
  return placement;
}

}  // namespace hoplark::host
