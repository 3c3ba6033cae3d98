#include "effects/play_wave.h"

#include <string>

namespace hoplark::effects {

void PlayWave(const EffectPorts& ports, std::string_view appPath, std::string_view soundFile) {
  std::string path(appPath);
  path.append(soundFile);
  if (!ports.files.normalFileExists(path)) return;
  ports.sound.playAndWait(path);
  ports.pump.handlePendingMessages();
}

}  // namespace hoplark::effects
