#include "effects/scale_at_rest.h"

namespace hoplark::effects {

void ScaleAtRest::reset(unsigned dpi) {
  layoutDpi_ = dpi;
  motions_ = 0;
  placedByUser_ = false;
}

void ScaleAtRest::motionStarts() { ++motions_; }

std::optional<unsigned> ScaleAtRest::motionEnds(unsigned monitorDpi) {
  // An end without its start (the window was made anew during a slide)
  // leaves the window at rest.
  if (motions_ > 0) --motions_;
  if (moving() || monitorDpi == layoutDpi_) return std::nullopt;
  layoutDpi_ = monitorDpi;
  return layoutDpi_;
}

std::optional<unsigned> ScaleAtRest::dpiToSizeFor(unsigned offeredDpi) const {
  if (moving()) return std::nullopt;
  return offeredDpi;
}

bool ScaleAtRest::takes(unsigned dpi) {
  if (moving()) return false;
  layoutDpi_ = dpi;
  return true;
}

}  // namespace hoplark::effects
