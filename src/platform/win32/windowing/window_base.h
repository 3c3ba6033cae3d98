#pragma once

#include "platform/win32/toolkit/windows_api.h"

namespace hoplark::platform::win32 {

// One class per window: the window procedure stores `this` at WM_NCCREATE
// and forwards every message to handleMessage. The object owns its window:
// the handle stays valid until WM_NCDESTROY, so messages sent while the
// window is being destroyed still reach a real window.
class WindowBase {
 public:
  WindowBase(const WindowBase&) = delete;
  WindowBase& operator=(const WindowBase&) = delete;

  HWND handle() const { return window_; }

  // Whether any of the program's top-level windows exists now: once none is
  // left the program has nothing more to do.
  static bool anyTopLevelWindowLeft();
  // Whether the window is one of the program's own (made by this class), as
  // opposed to a control or a window of the system's (a message box, the
  // help viewer).
  static bool isProgramWindow(HWND window);

 protected:
  WindowBase() = default;
  virtual ~WindowBase();

  struct Creation {
    const wchar_t* className;
    const wchar_t* caption;
    DWORD style;
    DWORD extendedStyle;
    RECT bounds;  // in pixels
    HICON icon;
    HWND parent = nullptr;
  };
  bool createWindow(const Creation& creation);
  void destroyWindow();

  virtual LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  LRESULT defaultHandling(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window_, message, wParam, lParam);
  }

 private:
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  HWND window_ = nullptr;
  bool topLevel_ = false;
};

}  // namespace hoplark::platform::win32
