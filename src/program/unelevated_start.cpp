#include "program/unelevated_start.h"

namespace hoplark::host {

bool MayRunInThisProcess(platform::Elevation& elevation, platform::MessageBoxes& messageBoxes) {
  if (!elevation.isElevated()) return true;
  switch (elevation.desktopShell()) {
    case platform::DesktopShell::Elevated:
      return true;
    case platform::DesktopShell::None:
      messageBoxes.show(kNoDesktopShellText, kElevatedTitle, platform::kExclamationOk);
      return false;
    case platform::DesktopShell::Unelevated:
      if (elevation.startedByHandOver()) {
        messageBoxes.show(kElevatedAgainText, kElevatedTitle, platform::kExclamationOk);
      } else if (!elevation.startThroughDesktopShell()) {
        messageBoxes.show(kShellRefusedText, kElevatedTitle, platform::kExclamationOk);
      }
      return false;
  }
  return false;
}

}  // namespace hoplark::host
