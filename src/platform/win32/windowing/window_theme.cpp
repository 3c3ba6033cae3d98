#include "platform/win32/windowing/window_theme.h"

#include "platform/win32/toolkit/system_library.h"

#include <uxtheme.h>

namespace hoplark::platform::win32 {

void RemoveTheme(HWND control) {
  const SystemLibrary uxtheme(L"uxtheme.dll");
  if (const auto setTheme = uxtheme.function<decltype(&::SetWindowTheme)>("SetWindowTheme")) {
    setTheme(control, L"", L"");
  }
}

}  // namespace hoplark::platform::win32
