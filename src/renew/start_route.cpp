#include "renew/start_route.h"

namespace hoplark::renew {

StartRoute RouteToStartAsUser(platform::Elevation& elevation) {
  if (!elevation.isElevated()) return StartRoute::Directly;
  switch (elevation.desktopShell()) {
    case platform::DesktopShell::Elevated:
      return StartRoute::Directly;
    case platform::DesktopShell::Unelevated:
      return StartRoute::ThroughDesktopShell;
    case platform::DesktopShell::None:
      break;
  }
  return StartRoute::NotAtAll;
}

}  // namespace hoplark::renew
