#pragma once

#include <functional>

#include "platform/port_interface.h"

namespace hoplark::platform {

// A nested message loop, as a modal window runs it: the caller waits inside
// it while the program's handlers (a hotkey press, a tray click) go on.
class ModalLoop : public PortInterface {
 public:
  // Handles messages until `finished` holds, checked before each wait and
  // after each message. Returns at once when it holds already.
  virtual void runUntil(const std::function<bool()>& finished) = 0;

 protected:
  ~ModalLoop() = default;
};

}  // namespace hoplark::platform
