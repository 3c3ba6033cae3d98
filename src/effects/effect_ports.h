#pragma once

#include "platform/file_system.h"
#include "platform/message_pump.h"
#include "platform/screen.h"
#include "platform/sound_player.h"

namespace hoplark::effects {

// What the window effects use of the platform.
struct EffectPorts {
  platform::Screen& screen;
  platform::FileSystem& files;  // to find the sound files
  platform::SoundPlayer& sound;
  platform::MessagePump& pump;
};

}  // namespace hoplark::effects
