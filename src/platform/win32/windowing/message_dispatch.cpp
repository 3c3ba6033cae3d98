#include "platform/win32/windowing/message_dispatch.h"

#include "platform/win32/windowing/window_base.h"

namespace hoplark::platform::win32 {

void DispatchWithDialogKeys(MSG& message) {
  // Only the program's own windows: the help viewer and the system's boxes
  // run their own keyboard handling.
  const HWND active = GetActiveWindow();
  if (WindowBase::isProgramWindow(active) && (message.hwnd == active || IsChild(active, message.hwnd)) &&
      IsDialogMessageW(active, &message)) {
    return;
  }
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

}  // namespace hoplark::platform::win32
