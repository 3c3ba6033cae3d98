#include "host/tray_callback.h"

namespace hoplark::host {
namespace {

int LowWord(std::uint64_t value) { return static_cast<int>(value & 0xFFFF); }
int SignedLowWord(std::uint64_t value) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF)); }

}  // namespace

TrayCallback DecodeTrayCallback(std::uint64_t wParam, std::int64_t lParam, bool version4) {
  TrayCallback callback;
  callback.message = LowWord(static_cast<std::uint64_t>(lParam));
  if (version4) callback.anchor = ScreenPoint{SignedLowWord(wParam), SignedLowWord(wParam >> 16)};
  return callback;
}

}  // namespace hoplark::host
