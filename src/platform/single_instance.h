#pragma once

#include "platform/port_interface.h"

namespace hoplark::platform {

class SingleInstance : public PortInterface {
 public:
  // True when another instance of the program runs in this session. Of
  // several starts at the same moment, exactly one is told false.
  virtual bool anotherInstanceRunning() = 0;

 protected:
  ~SingleInstance() = default;
};

}  // namespace hoplark::platform
