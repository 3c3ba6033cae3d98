#pragma once

#include "platform/win32/toolkit/windows_api.h"

namespace hoplark::platform::win32 {

// Dispatches one message of the thread's queue. Keyboard messages for the
// program's own active window first get the dialog keys, as in a dialog box:
// Tab and the arrow keys move among its controls, Alt with an access key
// clicks that control, Enter sends IDOK and Escape IDCANCEL to the window.
// Every loop of the program (the main loop, the modal loop, the pending-
// message pass) dispatches through here.
void DispatchWithDialogKeys(MSG& message);

}  // namespace hoplark::platform::win32
