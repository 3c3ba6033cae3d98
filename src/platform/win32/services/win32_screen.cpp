#include "platform/win32/services/win32_screen.h"

#include "platform/win32/windowing/dpi.h"

namespace hoplark::platform::win32 {

// A per-monitor-aware program gets the primary screen in physical pixels.
float Win32Screen::widthTwips() { return PixelsToTwips(GetSystemMetrics(SM_CXSCREEN), ScreenDpi()); }

float Win32Screen::heightTwips() { return PixelsToTwips(GetSystemMetrics(SM_CYSCREEN), ScreenDpi()); }

}  // namespace hoplark::platform::win32
