#include "support/window_destruction.h"

#include <algorithm>

namespace hoplark::e2e {

WindowDestruction::WindowDestruction(DWORD processId) {
  current_ = this;
  hook_ = SetWinEventHook(EVENT_OBJECT_DESTROY, EVENT_OBJECT_DESTROY, nullptr, &WindowDestruction::Hook, processId,
                          0, WINEVENT_OUTOFCONTEXT);
}

WindowDestruction::~WindowDestruction() {
  if (hook_) UnhookWinEvent(hook_);
  current_ = nullptr;
}

void CALLBACK WindowDestruction::Hook(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD) {
  if (current_ && object == OBJID_WINDOW && child == CHILDID_SELF) current_->destroyed_.push_back(window);
}

bool WindowDestruction::waitForExit(HANDLE process, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    const DWORD woke =
        MsgWaitForMultipleObjects(1, &process, FALSE, static_cast<DWORD>(left.count()), QS_ALLINPUT);
    if (woke == WAIT_OBJECT_0) {
      // Announcements sent before the end may still wait.
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
      return true;
    }
    if (woke == WAIT_FAILED) return false;
  }
}

bool WindowDestruction::destroyed(HWND window) const {
  return std::find(destroyed_.begin(), destroyed_.end(), window) != destroyed_.end();
}

}  // namespace hoplark::e2e
