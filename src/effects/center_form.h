#pragma once

#include "effects/movable_window.h"
#include "platform/screen.h"

namespace hoplark::effects {

// Places the window in the middle of the primary screen. Halves of a twip
// stay: nothing is rounded here.
void CenterForm(platform::Screen& screen, MovableWindow& window);

}  // namespace hoplark::effects
