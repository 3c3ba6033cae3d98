#include "platform/win32/services/win32_modal_loop.h"

#include "platform/win32/windowing/message_dispatch.h"

namespace hoplark::platform::win32 {

void Win32ModalLoop::runUntil(const std::function<bool()>& finished) {
  MSG message;
  while (!finished()) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) {  // WM_QUIT: leave it for the main loop
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    if (got < 0) return;
    DispatchWithDialogKeys(message);
  }
}

}  // namespace hoplark::platform::win32
