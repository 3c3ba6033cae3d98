#pragma once

#include <string_view>

#include "platform/port_interface.h"

namespace hoplark::platform {

// Wave sounds from files.
class SoundPlayer : public PortInterface {
 public:
  // Plays the wave file at the full path and returns when it has ended; the
  // thread handles no messages meanwhile. A file that the system cannot play
  // gives the system's default sound instead. Success is not reported.
  virtual void playAndWait(std::string_view path) = 0;

 protected:
  ~SoundPlayer() = default;
};

}  // namespace hoplark::platform
