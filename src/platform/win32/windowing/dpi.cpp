#include "platform/win32/windowing/dpi.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cwchar>

#include "platform/win32/toolkit/handles.h"

namespace hoplark::platform::win32 {
namespace {

constexpr int kTwipsPerInch = 1440;
constexpr float kPointsPerInch = 72.0f;

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
// The second parameter is a MONITOR_DPI_TYPE; 0 asks for the effective DPI.
using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
constexpr int kEffectiveDpi = 0;

template <typename Function>
Function FindFunction(HMODULE module, const char* name) {
  if (!module) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// The per-monitor functions exist from Windows 8.1 (GetDpiForMonitor) and
// Windows 10 version 1607 (the others) on: looked up at run time so that the
// program still starts on older systems, which get the system DPI.
GetDpiForWindowFunction FindGetDpiForWindow() {
  return FindFunction<GetDpiForWindowFunction>(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow");
}

AdjustWindowRectExForDpiFunction FindAdjustWindowRectExForDpi() {
  return FindFunction<AdjustWindowRectExForDpiFunction>(GetModuleHandleW(L"user32.dll"),
                                                        "AdjustWindowRectExForDpi");
}

UINT PrimaryMonitorDpi() {
  static const UniqueModule shcore(LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
  static const auto getDpiForMonitor = FindFunction<GetDpiForMonitorFunction>(shcore.get(), "GetDpiForMonitor");
  if (!getDpiForMonitor) return 0;
  const HMONITOR primary = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
  UINT x = 0;
  UINT y = 0;
  if (!primary || FAILED(getDpiForMonitor(primary, kEffectiveDpi, &x, &y))) return 0;
  return x;
}

}  // namespace

UINT SystemDpi() {
  const HDC screen = GetDC(nullptr);
  if (!screen) return kDefaultDpi;
  const int dotsPerInch = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dotsPerInch > 0 ? static_cast<UINT>(dotsPerInch) : kDefaultDpi;
}

UINT DpiOfWindow(HWND window) {
  static const GetDpiForWindowFunction getDpiForWindow = FindGetDpiForWindow();
  if (getDpiForWindow && window) {
    const UINT dpi = getDpiForWindow(window);
    if (dpi > 0) return dpi;  // 0 for a handle that is not a window
  }
  return SystemDpi();
}

UINT ScreenDpi() {
  const UINT primary = PrimaryMonitorDpi();
  return primary > 0 ? primary : SystemDpi();
}

int TwipsToPixels(double twips, UINT dpi) {
  const double pixels = std::round(twips * static_cast<double>(dpi) / kTwipsPerInch);
  if (std::isnan(pixels)) return 0;
  // Far beyond any screen, and still a number the window functions take.
  return static_cast<int>(std::clamp(pixels, double{INT_MIN / 2}, double{INT_MAX / 2}));
}

float PixelsToTwips(int pixels, UINT dpi) {
  if (dpi == 0) return 0;
  return static_cast<float>(static_cast<double>(pixels) * kTwipsPerInch / static_cast<double>(dpi));
}

RECT OuterRectForClient(const RECT& client, DWORD style, DWORD extendedStyle, UINT dpi) {
  static const AdjustWindowRectExForDpiFunction adjustForDpi = FindAdjustWindowRectExForDpi();
  RECT outer = client;
  if (adjustForDpi) {
    adjustForDpi(&outer, style, FALSE, extendedStyle, dpi);
  } else {
    AdjustWindowRectEx(&outer, style, FALSE, extendedStyle);
  }
  return outer;
}

int FontHeightForDpi(float points, UINT dpi) {
  return -static_cast<int>(std::lround(points * static_cast<float>(dpi) / kPointsPerInch));
}

UniqueFont CreateFontForDpi(const FontDesign& design, UINT dpi) {
  LOGFONTW font{};
  font.lfHeight = FontHeightForDpi(design.points, dpi);
  font.lfWeight = design.weight;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfOutPrecision = OUT_DEFAULT_PRECIS;
  font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  font.lfQuality = DEFAULT_QUALITY;
  font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  wcsncpy(font.lfFaceName, design.faceName, LF_FACESIZE - 1);
  return UniqueFont(CreateFontIndirectW(&font));
}

UINT TakeSuggestedPlaceForNewDpi(HWND window, WPARAM wParam, LPARAM lParam) {
  const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
  SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  return LOWORD(wParam);
}

}  // namespace hoplark::platform::win32
