#pragma once

#include "platform/civil_time.h"
#include "platform/port_interface.h"

namespace hoplark::platform {

// The system's clock in local time.
class Clock : public PortInterface {
 public:
  // The present local date and time; its date is today.
  virtual LocalDateTime localNow() = 0;

 protected:
  ~Clock() = default;
};

}  // namespace hoplark::platform
