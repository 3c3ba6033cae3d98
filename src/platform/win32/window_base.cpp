#include "platform/win32/window_base.h"

namespace hoplark::platform::win32 {
namespace {

// The program's windows that exist now; the process-wide count behind "the
// program ends by itself once no window is left".
int liveWindows = 0;

void RegisterClassOnce(const wchar_t* className, HICON icon, WNDPROC procedure) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW existing{sizeof existing};
  if (GetClassInfoExW(instance, className, &existing)) return;
  WNDCLASSEXW windowClass{sizeof windowClass};
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = icon;
  windowClass.hIconSm = icon;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = className;
  RegisterClassExW(&windowClass);
}

}  // namespace

bool WindowBase::createWindow(const Creation& creation) {
  RegisterClassOnce(creation.className, creation.icon, &WindowBase::WindowProcedure);
  const RECT& r = creation.bounds;
  const HWND window = CreateWindowExW(creation.extendedStyle, creation.className, creation.caption,
                                      creation.style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                                      nullptr, nullptr, GetModuleHandleW(nullptr), this);
  return window != nullptr;
}

LRESULT CALLBACK WindowBase::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowBase* self = nullptr;
  if (message == WM_NCCREATE) {
    self = static_cast<WindowBase*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->window_.reset(window);
    ++liveWindows;
  } else {
    self = reinterpret_cast<WindowBase*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  }
  if (!self) return DefWindowProcW(window, message, wParam, lParam);

  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    (void)self->window_.release();  // the system destroys it; nothing left to own
    if (--liveWindows == 0) PostQuitMessage(0);
    return DefWindowProcW(window, message, wParam, lParam);
  }
  return self->handleMessage(message, wParam, lParam);
}

int TwipsToPixels(int twips) {
  const HDC screen = GetDC(nullptr);
  const int dotsPerInch = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  return MulDiv(twips, dotsPerInch, 1440);
}

}  // namespace hoplark::platform::win32
