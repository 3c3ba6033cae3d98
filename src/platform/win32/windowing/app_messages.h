#pragma once

#include "platform/win32/toolkit/windows_api.h"

// The program's private window messages, ids and resources in one place.
namespace hoplark::platform::win32 {

// Sent by the shell for the mouse and the keyboard on the tray icon: the
// event in the low word of lParam (host/tray_callback.h reads it).
inline constexpr UINT kTrayCallbackMessage = WM_APP + 1;
// Posted by the host window to itself: a tray callback that came while a
// call of the icon was under way, handled once the call is over, in the form
// it was decoded in. wParam holds the anchor, lParam the event and, above
// it, whether there is an anchor.
inline constexpr UINT kDeferredTrayCallbackMessage = WM_APP + 2;
inline constexpr UINT kTrayIconId = 1;
// The host window's timer that tries a refused tray icon again.
inline constexpr UINT_PTR kTrayIconRetryTimerId = 1;

// The hotkey editor's controls. Ok and Cancel are IDOK and IDCANCEL, so that
// Enter and Escape act as they do.
inline constexpr int kEditorDescriptionId = 200;
inline constexpr int kEditorFirstModifierBoxId = 201;  // ChkAlt; then Ctrl, Shift, WinKey
inline constexpr int kEditorKeyGroupId = 210;

}  // namespace hoplark::platform::win32
