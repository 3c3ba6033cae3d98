#include "platform/win32/windowing/scheme_colours.h"

#include <cwchar>

namespace hoplark::platform::win32 {
namespace {

int SystemIndex(SystemColour colour) {
  switch (colour) {
    case SystemColour::Window:
      return COLOR_WINDOW;
    case SystemColour::WindowText:
      return COLOR_WINDOWTEXT;
    case SystemColour::ButtonFace:
      return COLOR_BTNFACE;
    case SystemColour::ButtonText:
      return COLOR_BTNTEXT;
    case SystemColour::Highlight:
      return COLOR_HIGHLIGHT;
    case SystemColour::HighlightText:
      return COLOR_HIGHLIGHTTEXT;
    case SystemColour::GrayText:
      return COLOR_GRAYTEXT;
  }
  return COLOR_WINDOWTEXT;
}

bool NamesSetting(LPARAM lParam, const wchar_t* name) {
  const auto* text = reinterpret_cast<const wchar_t*>(lParam);
  return text && std::wcscmp(text, name) == 0;
}

struct ColourChange {
  WPARAM wParam;
  LPARAM lParam;
};

BOOL CALLBACK SendColourChange(HWND child, LPARAM change) {
  const auto* message = reinterpret_cast<const ColourChange*>(change);
  SendMessageW(child, WM_SYSCOLORCHANGE, message->wParam, message->lParam);
  return TRUE;
}

}  // namespace

void ForwardColourChangeToChildren(HWND window, WPARAM wParam, LPARAM lParam) {
  ColourChange change{wParam, lParam};
  EnumChildWindows(window, &SendColourChange, reinterpret_cast<LPARAM>(&change));
}

COLORREF ColourRef(const SchemeColour& colour) {
  if (colour.system) return GetSysColor(SystemIndex(*colour.system));
  return RGB(colour.red, colour.green, colour.blue);
}

bool IsColourSchemeChange(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SYSCOLORCHANGE) return true;
  if (message != WM_SETTINGCHANGE) return false;
  return wParam == SPI_SETHIGHCONTRAST || NamesSetting(lParam, L"HighContrast") ||
         NamesSetting(lParam, L"ImmersiveColorSet");
}

}  // namespace hoplark::platform::win32
