#include "program/unelevated_start.h"

#include "effects/pause.h"

namespace hoplark::host {

bool MayRunInThisProcess(platform::Elevation& elevation, platform::MessagePump& pump, platform::Sleeper& sleeper,
                         platform::MessageBoxes& messageBoxes) {
  if (!elevation.isElevated()) return true;
  for (std::uint32_t waited = 0;; waited += kDesktopShellLookMilliseconds) {
    switch (elevation.desktopShell()) {
      case platform::DesktopShell::Elevated:
        return true;
      case platform::DesktopShell::None:
        break;  // Explorer may not have shown its desktop yet
      case platform::DesktopShell::Unelevated:
        if (elevation.startedByHandOver()) {
          messageBoxes.show(kElevatedAgainText, kElevatedTitle, platform::kExclamationOk);
          return false;
        }
        switch (elevation.startThroughDesktopShell()) {
          case platform::HandOver::Started:
            return false;
          case platform::HandOver::Refused:
            messageBoxes.show(kShellRefusedText, kElevatedTitle, platform::kExclamationOk);
            return false;
          case platform::HandOver::NoDesktopShell:
            break;  // its window is there, its desktop not yet among the shell's windows
        }
        break;
    }
    if (waited >= kDesktopShellWaitMilliseconds) break;
    effects::Pause(pump, sleeper, kDesktopShellLookMilliseconds / 1000.0f);
  }
  messageBoxes.show(kNoDesktopShellText, kElevatedTitle, platform::kExclamationOk);
  return false;
}

}  // namespace hoplark::host
