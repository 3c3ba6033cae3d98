#pragma once

#include "platform/win32/toolkit/gdi_handles.h"

namespace hoplark::platform::win32 {

// Painting into a memory bitmap of the window's client area for the scope of
// WM_PAINT, copied to the screen in one piece at the end so that nothing
// flickers. Falls back to painting straight onto the window when the bitmap
// cannot be made.
class DoubleBuffer {
 public:
  explicit DoubleBuffer(HWND window);
  ~DoubleBuffer();
  DoubleBuffer(const DoubleBuffer&) = delete;
  DoubleBuffer& operator=(const DoubleBuffer&) = delete;

  // Where to paint, in client coordinates.
  HDC dc() const { return memory_ ? memory_.get() : paint_.hdc; }
  const RECT& clientArea() const { return client_; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
  RECT client_{};
  UniqueMemoryDc memory_;
  UniqueBitmap bitmap_;
  HGDIOBJ previousBitmap_ = nullptr;
};

}  // namespace hoplark::platform::win32
