#include "platform/win32/windowing/window_base.h"

namespace hoplark::platform::win32 {
namespace {

// The program's top-level windows that exist now.
int liveTopLevelWindows = 0;

void RegisterClassOnce(const wchar_t* className, HICON icon, WNDPROC procedure) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW existing{sizeof existing};
  if (GetClassInfoExW(instance, className, &existing)) return;
  WNDCLASSEXW windowClass{sizeof windowClass};
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = icon;
  // None: the system takes the small size from the icon's own resource,
  // rather than shrinking the large image.
  windowClass.hIconSm = nullptr;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = className;
  RegisterClassExW(&windowClass);
}

// The loops check what they wait for (the last window gone, a modal window
// closed) only when a posted message wakes them. A window may close or go
// inside a message sent from another thread or program (WM_CLOSE from a
// setup program, the session's end), which GetMessageW handles without
// returning: without a wake-up the loop would go on waiting.
void WakeMessageLoop() { PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0); }

void CountTopLevelWindowGone() {
  --liveTopLevelWindows;
  WakeMessageLoop();
}

bool EndsAWindow(UINT message) { return message == WM_CLOSE || message == WM_ENDSESSION; }

}  // namespace

bool WindowBase::anyTopLevelWindowLeft() { return liveTopLevelWindows > 0; }

bool WindowBase::isProgramWindow(HWND window) {
  return window && GetWindowLongPtrW(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&WindowProcedure);
}

WindowBase::~WindowBase() {
  if (!window_) return;
  // The derived object is gone: its handler must not see the destruction.
  SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  if (topLevel_) CountTopLevelWindowGone();
  DestroyWindow(window_);
}

bool WindowBase::createWindow(const Creation& creation) {
  RegisterClassOnce(creation.className, creation.icon, &WindowBase::WindowProcedure);
  const RECT& r = creation.bounds;
  const HWND window = CreateWindowExW(creation.extendedStyle, creation.className, creation.caption,
                                      creation.style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                                      creation.parent, nullptr, GetModuleHandleW(nullptr), this);
  return window != nullptr;
}

void WindowBase::destroyWindow() {
  // The handle is cleared at WM_NCDESTROY, the last message the window gets.
  if (window_) DestroyWindow(window_);
}

LRESULT CALLBACK WindowBase::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowBase* self = nullptr;
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<CREATESTRUCTW*>(lParam);
    self = static_cast<WindowBase*>(creation->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->window_ = window;
    self->topLevel_ = (creation->style & WS_CHILD) == 0;
    if (self->topLevel_) ++liveTopLevelWindows;
  } else {
    self = reinterpret_cast<WindowBase*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  }
  if (!self) return DefWindowProcW(window, message, wParam, lParam);

  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    self->window_ = nullptr;
    if (self->topLevel_) CountTopLevelWindowGone();
    return DefWindowProcW(window, message, wParam, lParam);
  }
  const LRESULT result = self->handleMessage(message, wParam, lParam);  // may delete self
  if (EndsAWindow(message)) WakeMessageLoop();
  return result;
}

}  // namespace hoplark::platform::win32
