#pragma once

#include <optional>

namespace hoplark::effects {

// When a window laid out for its monitor's scale follows a change of that
// scale, while the slides move it. A slide can carry the window across
// monitors of other scales; following each change on the way would resize
// it and redo its layout under the slide, perhaps more than once. So while
// it moves the window keeps its size and layout, and once it rests it
// takes the DPI of the monitor it ends on. Slides may nest (a click handled
// during a step closes the window with a slide of its own): the window
// rests when the last of them ends.
//
// A window put in its place by the program (centred) goes back there after
// a change of scale at rest, since its size changed; once the user has
// moved it, the place the system suggests for the new scale is kept.
class ScaleAtRest {
 public:
  // A new window, laid out for `dpi`, at rest, where the program put it.
  void reset(unsigned dpi);

  unsigned layoutDpi() const { return layoutDpi_; }
  bool moving() const { return motions_ > 0; }

  void motionStarts();
  // A motion ended with the window on a monitor of `monitorDpi`. The DPI to
  // lay the window out for anew, when it now rests at a DPI other than its
  // layout's; nothing otherwise.
  std::optional<unsigned> motionEnds(unsigned monitorDpi);

  // The system is about to give the window `offeredDpi` and asks for its
  // size there: the DPI whose size to answer, or nothing for the size the
  // window has now.
  std::optional<unsigned> dpiToSizeFor(unsigned offeredDpi) const;
  // The window's monitor DPI became `dpi`. True when the window takes it
  // now (a new layout, the place and size the system suggests); false while
  // it moves.
  bool takes(unsigned dpi);

  // The user starts to move the window (the system's move loop).
  void userMoves() { placedByUser_ = true; }
  // After a new layout at rest (takes() or motionEnds() said so): whether
  // the window is centred again at its new size.
  bool centresAfterChange() const { return !placedByUser_; }

 private:
  unsigned layoutDpi_ = 96;
  int motions_ = 0;
  bool placedByUser_ = false;
};

}  // namespace hoplark::effects
