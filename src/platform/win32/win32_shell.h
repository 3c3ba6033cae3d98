#pragma once

#include "platform/shell.h"
#include "platform/win32/windows_api.h"

namespace hoplark::platform::win32 {

class Win32Shell final : public Shell {
 public:
  // The window that owns shell dialogs when a request asks for the host.
  void setHostWindow(HWND window) { hostWindow_ = window; }
  long long open(const ShellOpenRequest& request) override;

 private:
  HWND hostWindow_ = nullptr;
};

}  // namespace hoplark::platform::win32
