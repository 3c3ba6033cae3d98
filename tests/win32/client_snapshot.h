// A window's client area as it paints it into a memory bitmap
// (WM_PRINTCLIENT), to read its pixels back.
#pragma once

#include <windows.h>

#include "platform/win32/toolkit/gdi_handles.h"

namespace hoplark::platform::win32::testing {

inline UniqueBitmap ClientSizedBitmap(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), client.right, -client.bottom, 1, 32, BI_RGB};
  void* bits = nullptr;
  return UniqueBitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
}

class ClientSnapshot {
 public:
  explicit ClientSnapshot(HWND window)
      : dc_(CreateCompatibleDC(nullptr)), bitmap_(ClientSizedBitmap(window)), selection_(dc_.get(), bitmap_.get()) {
    SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc_.get()), PRF_CLIENT);
    GdiFlush();
  }
  COLORREF at(POINT point) const { return GetPixel(dc_.get(), point.x, point.y); }

 private:
  UniqueMemoryDc dc_;
  UniqueBitmap bitmap_;
  SelectionScope selection_;
};

}  // namespace hoplark::platform::win32::testing
