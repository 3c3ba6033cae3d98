#pragma once

#include "platform/port_interface.h"

namespace hoplark::effects {

// A window as the effects move it. Positions and sizes are in twips on the
// screen, as single-precision reals; the view converts them to pixels, so a
// position read back may be the one set, snapped to a whole pixel. Calls
// while the window does not exist do nothing (reads give 0).
class MovableWindow : public platform::PortInterface {
 public:
  virtual float left() = 0;
  virtual float top() = 0;
  virtual void setLeft(float twips) = 0;
  virtual void setTop(float twips) = 0;
  // The outer size, frame included.
  virtual float width() = 0;
  virtual float height() = 0;
  // Makes the window invisible; it stays, with all its state.
  virtual void hide() = 0;

 protected:
  ~MovableWindow() = default;
};

}  // namespace hoplark::effects
