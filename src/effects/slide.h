#pragma once

#include <string_view>

#include "effects/effect_ports.h"
#include "effects/movable_window.h"

// Slides a window across a screen edge with a sound. `direction` names the
// way the window moves: "UP", "DOWN", "LEFT" or "RIGHT" in any letter case,
// with nothing around it; any other word moves nothing. There is no timer:
// each step moves the window by a fixed part of the screen and then handles
// the messages that wait, so other handlers of the program can run nested.
// The place the window stands at the start is kept to the nearest whole
// twip, halves to even; a place beyond the 16 bits of a small integer
// (a window on a second screen) is kept whole all the same. From its first
// step to its last the window is told that it moves.
namespace hoplark::effects {

// Plays "message2.wav", then moves the window out of sight in steps of 1/25
// of the screen, hides it and puts it back, hidden, where it stood.
void SlideOut(const EffectPorts& ports, std::string_view appPath, MovableWindow& window,
              std::string_view direction);

// Brings the shown window in from beyond the edge opposite `direction` in
// steps of 1/50 of the screen to where it stood, then plays "ClickBg.wav".
void SlideIn(const EffectPorts& ports, std::string_view appPath, MovableWindow& window,
             std::string_view direction);

}  // namespace hoplark::effects
