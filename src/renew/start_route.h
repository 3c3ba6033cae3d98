#pragma once

#include "platform/elevation.h"

namespace hoplark::renew {

// How the updater starts a program or opens a page as the signed-in user,
// never with its own administrator's rights: Hoplark would own its mutex
// against the user's copy, and a browser would run elevated.
enum class StartRoute {
  Directly,             // the updater is not elevated, or everything is (UAC off, Wine)
  ThroughDesktopShell,  // the user's own unelevated shell starts it
  NotAtAll,             // elevated with no desktop shell: starting it here would elevate it
};

// The same judgement Hoplark makes of itself at start-up
// (host::MayRunInThisProcess): elevated beside an elevated desktop shell,
// everything runs elevated and a hand-over gains nothing.
StartRoute RouteToStartAsUser(platform::Elevation& elevation);

}  // namespace hoplark::renew
