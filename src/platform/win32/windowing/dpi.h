#pragma once

#include "platform/win32/toolkit/gdi_handles.h"

// The one place where lengths in twips and font sizes in points become
// pixels. Views ask for the DPI of the monitor that shows their window, lay
// out with it, and do it again with the new DPI on WM_DPICHANGED.
namespace hoplark::platform::win32 {

// The DPI at which the system draws unscaled (100 %).
inline constexpr UINT kDefaultDpi = 96;

// The DPI of the monitor `window` is on, as the window sees it: per monitor
// for a per-monitor-aware program on a system that knows monitor DPIs,
// otherwise the system DPI.
UINT DpiOfWindow(HWND window);

// The system DPI (the primary monitor's at log-on).
UINT SystemDpi();

// The DPI with which places and sizes on the screen are given in twips (the
// window effects' unit): the primary monitor's. A per-monitor-aware program
// sees the screen and every window in physical pixels, and monitors may
// differ in DPI. Were each rectangle converted with its own monitor's DPI,
// the screen's size and a window's place would be in different units (a
// window on a 144-DPI monitor would not centre on a 96-DPI primary screen).
// With one DPI for the whole desktop, twips are a fixed multiple of physical
// pixels, and the effects' arithmetic on twips is the same arithmetic on
// pixels. Read afresh at every call: the user may rescale the monitor.
UINT ScreenDpi();

// Pixels for a length in twips (1440 to the inch) at `dpi`, rounded to the
// nearest pixel, halves away from zero.
int TwipsToPixels(double twips, UINT dpi);
// Twips for a length in pixels at `dpi`.
float PixelsToTwips(int pixels, UINT dpi);

// The outer rectangle of a window whose client area is `client`, with the
// frame and title bar that `style` and `extendedStyle` give at `dpi`.
RECT OuterRectForClient(const RECT& client, DWORD style, DWORD extendedStyle, UINT dpi);

// On WM_DPICHANGED: places `window` at the rectangle the system suggests
// (the message's lParam) and gives the new DPI (from its wParam).
UINT TakeSuggestedPlaceForNewDpi(HWND window, WPARAM wParam, LPARAM lParam);

// A font as a window's design gives it: face name, size in points (8.25,
// 9.75), weight (FW_NORMAL, FW_BOLD).
struct FontDesign {
  const wchar_t* faceName;
  float points;
  int weight;
};

// The LOGFONT height (negative: the character height) of a font of `points`
// at `dpi`.
int FontHeightForDpi(float points, UINT dpi);

// A font made to `design` for `dpi`; empty when the system refuses it.
UniqueFont CreateFontForDpi(const FontDesign& design, UINT dpi);

}  // namespace hoplark::platform::win32
