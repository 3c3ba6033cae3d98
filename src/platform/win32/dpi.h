#pragma once

#include "platform/win32/gdi_handles.h"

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

// Pixels for a length in twips (1440 to the inch) at `dpi`, rounded to the
// nearest pixel.
int TwipsToPixels(int twips, UINT dpi);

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
