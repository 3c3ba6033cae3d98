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
  // A slide starts and ends moving the window. In between, the window may
  // cross monitors of other scales: one laid out for its monitor's DPI
  // keeps its size and layout until the motion ends (scale_at_rest.h). A
  // window that never slides need not care.
  virtual void motionStarts() {}
  virtual void motionEnds() {}

 protected:
  ~MovableWindow() = default;
};

}  // namespace hoplark::effects
