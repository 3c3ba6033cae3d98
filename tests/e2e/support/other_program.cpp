#include "support/other_program.h"

#include <string>

#include "support/desktop.h"
#include "support/wait.h"

namespace hoplark::e2e {

OtherProgram::OtherProgram() : process_(L"notepad.exe") {
  if (!process_.handle()) return;
  WaitUntil([this] {
    const auto windows = WindowsOf(process_.id(), L"Notepad");
    window_ = windows.empty() ? nullptr : windows.front();
    return window_ != nullptr;
  });
  // Ready for input: its window takes the activation at once.
  WaitForInputIdle(process_.handle(), 5000);
}

bool OtherProgram::bringToForeground() {
  if (!window_) return false;
  return WaitUntil(
      [this] {
        if (GetForegroundWindow() == window_) return true;
        SetForegroundWindow(window_);
        return false;
      },
      std::chrono::seconds(5));
}

}  // namespace hoplark::e2e
