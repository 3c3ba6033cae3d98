#include "platform/win32/message_dispatch.h"

namespace hoplark::platform::win32 {

void DispatchWithDialogKeys(MSG& message) {
  const HWND active = GetActiveWindow();
  if (active && (message.hwnd == active || IsChild(active, message.hwnd)) && IsDialogMessageW(active, &message)) {
    return;
  }
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

}  // namespace hoplark::platform::win32
