#pragma once

#include <functional>

#include "platform/shell.h"
#include "platform/win32/toolkit/windows_api.h"

#include <shellapi.h>

namespace hoplark::platform::win32 {

class Win32Shell final : public Shell {
 public:
  // ShellExecuteExW, or a stand-in with which a test sees what is asked of it.
  using ShellExecuteExFunction = BOOL(WINAPI*)(SHELLEXECUTEINFOW* start);
  explicit Win32Shell(ShellExecuteExFunction shellExecuteEx = &ShellExecuteExW) : shellExecuteEx_(shellExecuteEx) {}

  // The window that owns shell dialogs when a request asks for the host;
  // asked at each open, since the host's window is made anew at each load.
  void setHostWindow(std::function<HWND()> hostWindow) { hostWindow_ = std::move(hostWindow); }
  long long open(const ShellOpenRequest& request) override;
  ElevatedStart startElevated(const ShellOpenRequest& request) override;

 private:
  ShellExecuteExFunction shellExecuteEx_;
  std::function<HWND()> hostWindow_;
};

// What a failed ShellExecuteEx means for an elevated start, from the error
// it left (GetLastError).
ElevatedStart ElevatedStartFromError(DWORD error);

}  // namespace hoplark::platform::win32
