#include "platform/win32/tray_icon.h"

#include <algorithm>

namespace hoplark::platform::win32 {

TrayIcon::TrayIcon(HWND window, UINT id, UINT callbackMessage, HICON icon, std::wstring_view tip) {
  data_.cbSize = sizeof data_;
  data_.hWnd = window;
  data_.uID = id;
  data_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data_.uCallbackMessage = callbackMessage;
  data_.hIcon = icon;
  const auto length = std::min(tip.size(), std::size(data_.szTip) - 1);
  std::copy_n(tip.data(), length, data_.szTip);
}

}  // namespace hoplark::platform::win32
