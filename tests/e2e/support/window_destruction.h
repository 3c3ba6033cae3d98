#pragma once

#include <windows.h>

#include <chrono>
#include <vector>

namespace hoplark::e2e {

// The top-level windows that a process destroys itself, as the system
// announces them (EVENT_OBJECT_DESTROY), from the object's making on. A
// window that goes only with the end of its process is not announced. The
// announcements reach the thread that made this object while it handles
// its messages: wait with waitForExit().
class WindowDestruction {
 public:
  explicit WindowDestruction(DWORD processId);
  ~WindowDestruction();
  WindowDestruction(const WindowDestruction&) = delete;
  WindowDestruction& operator=(const WindowDestruction&) = delete;

  bool hooked() const { return hook_ != nullptr; }
  // Handles messages until `process` ends or `limit` passes; true when it ended.
  bool waitForExit(HANDLE process, std::chrono::milliseconds limit = std::chrono::seconds(15));
  bool destroyed(HWND window) const;

 private:
  static void CALLBACK Hook(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD);
  // A hook procedure carries no context of its own.
  static inline WindowDestruction* current_ = nullptr;
  HWINEVENTHOOK hook_ = nullptr;
  std::vector<HWND> destroyed_;
};

}  // namespace hoplark::e2e
