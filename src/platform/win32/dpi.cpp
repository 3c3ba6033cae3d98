#include "platform/win32/dpi.h"

#include <cmath>
#include <cwchar>

namespace hoplark::platform::win32 {
namespace {

constexpr int kTwipsPerInch = 1440;
constexpr float kPointsPerInch = 72.0f;

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);

// GetDpiForWindow exists from Windows 10 version 1607 on: looked up at run
// time so that the program still starts on older systems.
GetDpiForWindowFunction FindGetDpiForWindow() {
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (!user32) return nullptr;
  return reinterpret_cast<GetDpiForWindowFunction>(
      reinterpret_cast<void*>(GetProcAddress(user32, "GetDpiForWindow")));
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

int TwipsToPixels(int twips, UINT dpi) { return MulDiv(twips, static_cast<int>(dpi), kTwipsPerInch); }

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

}  // namespace hoplark::platform::win32
