#pragma once

#include "platform/win32/handles.h"

namespace hoplark::platform::win32 {

// One class per window: the window procedure stores `this` at WM_NCCREATE
// and forwards every message to handleMessage. When the program's last
// window is gone, the message loop ends.
class WindowBase {
 public:
  WindowBase(const WindowBase&) = delete;
  WindowBase& operator=(const WindowBase&) = delete;

  HWND handle() const { return window_.get(); }

 protected:
  WindowBase() = default;
  virtual ~WindowBase() = default;

  struct Creation {
    const wchar_t* className;
    const wchar_t* caption;
    DWORD style;
    DWORD extendedStyle;
    RECT bounds;  // in pixels
    HICON icon;
  };
  bool createWindow(const Creation& creation);
  void destroyWindow() { window_.reset(); }

  virtual LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  LRESULT defaultHandling(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(handle(), message, wParam, lParam);
  }

 private:
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  UniqueWindow window_;
};

// Pixels for a length in twips (1440 to the inch) on the screen.
int TwipsToPixels(int twips);

}  // namespace hoplark::platform::win32
