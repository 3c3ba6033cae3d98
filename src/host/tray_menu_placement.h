#pragma once

#include <optional>

#include "host/tray_callback.h"

namespace hoplark::host {

// A rectangle on the screen, in pixels; right and bottom lie outside it.
struct ScreenRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

enum class MenuOpening { ByMouse, ByKeyboard };

// Where the tray menu opens, and what it must leave uncovered.
struct TrayMenuPlacement {
  ScreenPoint at;
  // Which edge of the menu `at` is: its right one in a right-to-left
  // reading order (SM_MENUDROPALIGNMENT), its left one otherwise.
  bool rightAligned = false;
  // The rectangle the menu must not cover, and whether it moves up or down
  // (true) or left or right (false) to keep clear of it.
  std::optional<ScreenRect> keepClear;
  bool movesVertically = true;
  friend bool operator==(const TrayMenuPlacement&, const TrayMenuPlacement&) = default;
};

// What is known when the menu opens: the shell's anchor (the mouse position,
// or the icon's upper-left corner for the keyboard), the mouse position,
// the icon's rectangle and the work area of its monitor when the system
// could tell them, and the reading order's drop alignment.
struct TrayMenuRequest {
  std::optional<ScreenPoint> anchor;
  ScreenPoint cursor;
  MenuOpening opening = MenuOpening::ByMouse;
  std::optional<ScreenRect> icon;
  std::optional<ScreenRect> workArea;
  bool dropRightAligned = false;
};

// The system keeps a popup menu on its monitor, not in the work area, so a
// menu opened from the keyboard at the icon would cover the taskbar. Opened
// so, it opens at the icon's leading edge and keeps clear of the icon and
// of the taskbar beside it: the icon's rectangle, stretched to the work
// area's edge when the icon lies outside the work area, moving up or down
// from a taskbar at the bottom or top and sideways from one at the left or
// right. Opened with the mouse, or when the icon's place is unknown, it
// opens at the anchor (or the mouse) as it always has.
TrayMenuPlacement PlaceTrayMenu(const TrayMenuRequest& request);

}  // namespace hoplark::host
