#pragma once

#include "platform/port_interface.h"

namespace hoplark::platform {

// The primary screen's size in twips (1440 to the inch) at its DPI, the whole
// screen with the taskbar. Read afresh at every call: the user may change the
// resolution while the program runs.
class Screen : public PortInterface {
 public:
  virtual float widthTwips() = 0;
  virtual float heightTwips() = 0;

 protected:
  ~Screen() = default;
};

}  // namespace hoplark::platform
