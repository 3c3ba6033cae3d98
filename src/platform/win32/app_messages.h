#pragma once

#include "platform/win32/windows_api.h"

// The program's private window messages, ids and resources in one place.
namespace hoplark::platform::win32 {

// Sent by the shell for mouse events over the tray icon; lParam holds the
// mouse message.
inline constexpr UINT kTrayCallbackMessage = WM_APP + 1;
inline constexpr UINT kTrayIconId = 1;

// The menu commands' ids start above zero: TrackPopupMenu reports a dismissed
// menu as 0.
inline constexpr UINT kFirstMenuCommandId = 100;

}  // namespace hoplark::platform::win32
