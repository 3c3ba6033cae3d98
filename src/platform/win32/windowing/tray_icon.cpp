#include "platform/win32/windowing/tray_icon.h"

#include <algorithm>

namespace hoplark::platform::win32 {

TrayIcon::TrayIcon(HWND window, UINT id, UINT callbackMessage, HICON icon, std::wstring_view tip,
                   NotifyFunction notify)
    : notify_(notify) {
  data_.cbSize = sizeof data_;
  data_.hWnd = window;
  data_.uID = id;
  // In version 4 the shell shows the tip only when asked to (NIF_SHOWTIP).
  data_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP;
  data_.uCallbackMessage = callbackMessage;
  data_.hIcon = icon;
  const auto length = std::min(tip.size(), std::size(data_.szTip) - 1);
  std::copy_n(tip.data(), length, data_.szTip);
}

bool TrayIcon::add() {
  if (notify_(NIM_ADD, &data_) == FALSE) return false;
  version4_ = false;
  return true;
}

bool TrayIcon::setVersion4() {
  // uVersion shares its place with the balloon's uTimeout, which the
  // record's flags never name: it may stay set for the adds to come.
  data_.uVersion = NOTIFYICON_VERSION_4;
  version4_ = notify_(NIM_SETVERSION, &data_) != FALSE;
  return version4_;
}

}  // namespace hoplark::platform::win32
