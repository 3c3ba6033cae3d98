#include "effects/pause.h"

#include <cmath>

namespace hoplark::effects {

std::uint32_t PauseMilliseconds(float seconds) {
  const float product = seconds * 1000.0f;
  // nearbyint rounds by the current mode, which is to nearest, halves to even.
  const double rounded = std::nearbyint(static_cast<double>(product));
  if (!std::isfinite(rounded) || rounded < 0.0 || rounded > 2147483647.0) return 0;
  return static_cast<std::uint32_t>(rounded);
}

void Pause(platform::MessagePump& pump, platform::Sleeper& sleeper, float seconds) {
  pump.handlePendingMessages();
  sleeper.sleep(PauseMilliseconds(seconds));
  pump.handlePendingMessages();
}

}  // namespace hoplark::effects
