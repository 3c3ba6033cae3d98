#pragma once

#include "platform/port_interface.h"

namespace hoplark::platform {

class ProcessControl : public PortInterface {
 public:
  // Ends the program at once: every window closes and no further handler of
  // the program runs. Never returns in the program (a test fake throws).
  virtual void endProgramNow() = 0;

 protected:
  ~ProcessControl() = default;
};

}  // namespace hoplark::platform
