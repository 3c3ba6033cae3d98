#include "host/tray_callback.h"

#include <utility>

namespace hoplark::host {
namespace {

int LowWord(std::uint64_t value) { return static_cast<int>(value & 0xFFFF); }
int SignedLowWord(std::uint64_t value) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF)); }

// The messages the shell sends for the icon, by the system's numbers.
constexpr std::pair<int, TrayEvent> kEventOfMessage[]{
    {0x0202, TrayEvent::Click},        // WM_LBUTTONUP
    {0x0203, TrayEvent::DoubleClick},  // WM_LBUTTONDBLCLK
    {0x0205, TrayEvent::RightClick},   // WM_RBUTTONUP
    {0x0400, TrayEvent::Select},       // NIN_SELECT
    {0x0401, TrayEvent::KeySelect},    // NIN_KEYSELECT
    {0x007B, TrayEvent::ContextMenu},  // WM_CONTEXTMENU
};

TrayEvent EventOf(int message) {
  for (const auto& [number, event] : kEventOfMessage) {
    if (number == message) return event;
  }
  return TrayEvent::Other;
}

}  // namespace

TrayCallback DecodeTrayCallback(std::uint64_t wParam, std::int64_t lParam, bool version4) {
  TrayCallback callback;
  callback.event = EventOf(LowWord(static_cast<std::uint64_t>(lParam)));
  if (version4) callback.anchor = ScreenPoint{SignedLowWord(wParam), SignedLowWord(wParam >> 16)};
  return callback;
}

}  // namespace hoplark::host
