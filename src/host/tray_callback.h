#pragma once

#include <cstdint>
#include <optional>

namespace hoplark::host {

// A point on the screen, in pixels.
struct ScreenPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// What the user did to the tray icon, as far as the host tells it apart.
// The version-4 shell sends the select and context-menu events for the
// keyboard, and also right after a click (select) and a right click
// (context menu).
enum class TrayEvent {
  Click,        // the left button's release, the end of a click
  DoubleClick,
  RightClick,   // the right button's release; the icon's keys too in the original version
  Select,       // Enter on the icon, or a click
  KeySelect,    // Space or Enter on the icon
  ContextMenu,  // Shift+F10 or the menu key on the icon, or a right click
  Other,        // the pointer moved, a button went down: nothing of its own
};

// One message of the tray icon's callback: what happened, and where the
// shell places what answers it.
struct TrayCallback {
  TrayEvent event = TrayEvent::Other;
  // The anchor: the mouse position, or for the keyboard the icon's upper-left
  // corner. Only the version-4 callback carries one.
  std::optional<ScreenPoint> anchor;
};

// Reads the callback message's two parameters as the shell sends them.
// In version 4 the low word of lParam holds the message (the high word holds
// the icon's id) and wParam the anchor's x and y, signed 16-bit each, since
// a monitor left of or above the primary one has negative coordinates. In
// the original version lParam holds the message and wParam the icon's id.
TrayCallback DecodeTrayCallback(std::uint64_t wParam, std::int64_t lParam, bool version4);

}  // namespace hoplark::host
