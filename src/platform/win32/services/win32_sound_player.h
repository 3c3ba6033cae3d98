#pragma once

#include "platform/sound_player.h"

namespace hoplark::platform::win32 {

class Win32SoundPlayer final : public SoundPlayer {
 public:
  void playAndWait(std::string_view path) override;
};

}  // namespace hoplark::platform::win32
