#pragma once

#include "platform/win32/toolkit/windows_api.h"

namespace hoplark::platform::win32 {

// Draws the control without the visual theme (SetWindowTheme with empty
// names), with uxtheme.dll loaded only for the call.
void RemoveTheme(HWND control);

}  // namespace hoplark::platform::win32
