#pragma once

#include "platform/message_pump.h"
#include "platform/sleeper.h"
#include "platform/win32/windowing/message_dispatch.h"
#include "platform/win32/toolkit/windows_api.h"

namespace hoplark::platform::win32 {

class Win32MessagePump final : public MessagePump {
 public:
  void handlePendingMessages() override {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {  // leave it for the main loop
        PostQuitMessage(static_cast<int>(message.wParam));
        return;
      }
      DispatchWithDialogKeys(message);
    }
  }
};

class Win32Sleeper final : public Sleeper {
 public:
  void sleep(std::uint32_t milliseconds) override { Sleep(milliseconds); }
};

}  // namespace hoplark::platform::win32
