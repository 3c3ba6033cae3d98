#include "platform/win32/services/win32_prompt_owner.h"

namespace hoplark::platform::win32 {

void Win32PromptOwner::make() {
  if (window_) return;
  // The system's static class: no window procedure of ours is needed, and
  // the message loop's count of the program's windows does not see it.
  window_.reset(CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"Hoplark", WS_POPUP,
                                GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr));
  if (!window_) return;
  ShowWindow(window_.get(), SW_SHOW);
  // A program just started by the user may take the foreground.
  SetForegroundWindow(window_.get());
}

}  // namespace hoplark::platform::win32
