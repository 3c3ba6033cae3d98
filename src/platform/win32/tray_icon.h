#pragma once

#include <string_view>

#include "platform/win32/windows_api.h"

#include <shellapi.h>

namespace hoplark::platform::win32 {

// An icon in the notification area that belongs to a window. It removes what
// it added when it goes, and can be added again when the taskbar is made
// anew (Explorer restarted).
class TrayIcon {
 public:
  TrayIcon(HWND window, UINT id, UINT callbackMessage, HICON icon, std::wstring_view tip);
  ~TrayIcon() { remove(); }
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;

  bool add();
  void remove();

 private:
  NOTIFYICONDATAW data_{};
  bool added_ = false;
};

}  // namespace hoplark::platform::win32
