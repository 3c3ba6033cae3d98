#pragma once

#include "platform/port_interface.h"

namespace hoplark::platform {

// Whether the user has a high-contrast theme on. The windows that paint
// colours of their own then paint with the system's colours instead.
class HighContrast : public PortInterface {
 public:
  virtual bool isOn() = 0;

 protected:
  ~HighContrast() = default;
};

}  // namespace hoplark::platform
