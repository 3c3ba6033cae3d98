#pragma once

#include "platform/port_interface.h"

namespace hoplark::platform {

// The user-interface thread's message queue.
class MessagePump : public PortInterface {
 public:
  // Runs the handlers of every message waiting for the thread, then returns.
  // Handlers of the program can run nested inside the caller.
  virtual void handlePendingMessages() = 0;

 protected:
  ~MessagePump() = default;
};

}  // namespace hoplark::platform
