#pragma once

#include <cstdint>

#include "platform/port_interface.h"

namespace hoplark::platform {

class Sleeper : public PortInterface {
 public:
  // Suspends the thread; no message is handled meanwhile.
  virtual void sleep(std::uint32_t milliseconds) = 0;

 protected:
  ~Sleeper() = default;
};

}  // namespace hoplark::platform
