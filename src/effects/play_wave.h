#pragma once

#include <string_view>

#include "effects/effect_ports.h"

namespace hoplark::effects {

inline constexpr std::string_view kSlideOutSound = "message2.wav";
inline constexpr std::string_view kSlideInSound = "ClickBg.wav";

// Plays one of the sound files beside the program (`appPath`, gblAppPath,
// ends in a backslash) and returns when it has ended, then handles the
// messages that waited meanwhile. The sound files are optional: without the
// file it returns at once, handling nothing.
void PlayWave(const EffectPorts& ports, std::string_view appPath, std::string_view soundFile);

}  // namespace hoplark::effects
