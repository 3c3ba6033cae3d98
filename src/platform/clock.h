#pragma once

#include "platform/civil_time.h"
#include "platform/port_interface.h"

namespace hoplark::platform {

// The system's clock.
class Clock : public PortInterface {
 public:
  // The present local date and time; its date is today.
  virtual LocalDateTime localNow() = 0;
  // Today in Coordinated Universal Time: for dates that must mean the same
  // everywhere, such as when signed update information expires.
  virtual CivilDate utcToday() = 0;

 protected:
  ~Clock() = default;
};

}  // namespace hoplark::platform
