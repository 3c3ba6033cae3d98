#include "platform/win32/win32_screen.h"

#include "platform/win32/dpi.h"
#include "platform/win32/windows_api.h"

namespace hoplark::platform::win32 {
namespace {

constexpr float kTwipsPerInch = 1440.0f;

// The primary screen's pixels at the DPI the program sees it with.
float PixelsToTwips(int pixels) {
  return static_cast<float>(pixels) * kTwipsPerInch / static_cast<float>(SystemDpi());
}

}  // namespace

float Win32Screen::widthTwips() { return PixelsToTwips(GetSystemMetrics(SM_CXSCREEN)); }
float Win32Screen::heightTwips() { return PixelsToTwips(GetSystemMetrics(SM_CYSCREEN)); }

}  // namespace hoplark::platform::win32
