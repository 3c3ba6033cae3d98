#pragma once

#include "platform/win32/toolkit/windows_api.h"

namespace hoplark::platform::win32 {

// Answers WM_ERASEBKGND for a window of one plain colour: its whole client
// area in `brush`.
inline LRESULT FillBackground(HWND window, HDC dc, HBRUSH brush) {
  RECT client{};
  GetClientRect(window, &client);
  FillRect(dc, &client, brush);
  return 1;
}

}  // namespace hoplark::platform::win32
