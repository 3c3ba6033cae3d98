#include "support/other_program.h"

#include <string>

#include "support/desktop.h"
#include "support/wait.h"

namespace hoplark::e2e {

OtherProgram::OtherProgram() {
  std::wstring commandLine = L"notepad.exe";
  STARTUPINFOW startup{sizeof startup};
  PROCESS_INFORMATION created{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &created)) {
    return;
  }
  CloseHandle(created.hThread);
  process_ = created.hProcess;
  processId_ = created.dwProcessId;
  WaitUntil([this] {
    const auto windows = WindowsOf(processId_, L"Notepad");
    window_ = windows.empty() ? nullptr : windows.front();
    return window_ != nullptr;
  });
  // Ready for input: its window takes the activation at once.
  WaitForInputIdle(process_, 5000);
}

OtherProgram::~OtherProgram() {
  if (!process_) return;
  TerminateProcess(process_, 0);
  WaitForSingleObject(process_, 5000);
  CloseHandle(process_);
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
