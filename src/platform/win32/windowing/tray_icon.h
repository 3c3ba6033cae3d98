#pragma once

#include <string_view>

#include "platform/win32/toolkit/windows_api.h"

#include <shellapi.h>

namespace hoplark::platform::win32 {

// A window's icon in the notification area: the shell's record of it and its
// three operations, each answered as the shell answers it. The icon is
// deleted when the object goes, whatever the adds answered.
class TrayIcon {
 public:
  // Shell_NotifyIconW, or a stand-in with which a test sees the calls.
  using NotifyFunction = BOOL(WINAPI*)(DWORD message, PNOTIFYICONDATAW data);
  TrayIcon(HWND window, UINT id, UINT callbackMessage, HICON icon, std::wstring_view tip,
           NotifyFunction notify = &Shell_NotifyIconW);
  ~TrayIcon() { remove(); }
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;

  // A new icon starts at the original callback version.
  bool add();
  bool modify() { return notify_(NIM_MODIFY, &data_) != FALSE; }
  bool remove() { return notify_(NIM_DELETE, &data_) != FALSE; }
  // Asks for the version-4 callback (NIM_SETVERSION); needed after every
  // add. True when the shell took it.
  bool setVersion4();
  // Whether the callback messages come in the version-4 form.
  bool usesVersion4() const { return version4_; }
  // Gives the keyboard focus back to the notification area (NIM_SETFOCUS).
  bool returnFocus() { return notify_(NIM_SETFOCUS, &data_) != FALSE; }

  // The image that the next add or modify shows. The record holds only the
  // handle: the icon must live while the record may be added or modified.
  void setIcon(HICON icon) { data_.hIcon = icon; }

 private:
  NotifyFunction notify_;
  NOTIFYICONDATAW data_{};
  bool version4_ = false;
};

}  // namespace hoplark::platform::win32
