#pragma once

#include "platform/elevation.h"

namespace hoplark::platform::win32 {

// The process token's elevation, the desktop shell's (the process that owns
// the shell's desktop window) and the hand-over through that shell. Needs COM
// on the calling thread. Under Wine, which has no user account control,
// every process holds a full token, as with user account control off: the
// shell counts as elevated there.
class Win32Elevation final : public Elevation {
 public:
  bool isElevated() override;
  DesktopShell desktopShell() override;
  HandOver startThroughDesktopShell() override;
  bool startedByHandOver() override;
};

}  // namespace hoplark::platform::win32
