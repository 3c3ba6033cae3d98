#pragma once

#include "platform/port_interface.h"

namespace hoplark::platform {

// Where the signed-in user's desktop shell stands, for a process that finds
// itself elevated.
enum class DesktopShell {
  None,        // no desktop shell on this desktop (a service, a deployment tool)
  Unelevated,  // the user's own shell, which starts programs without elevation
  Elevated,    // the shell itself runs elevated (user account control off)
};

// What became of asking the desktop shell to start the program.
enum class HandOver {
  Started,         // the shell took it; the new process starts on the shell's own time
  NoDesktopShell,  // the shell's desktop is not (yet) among its windows to ask
  Refused,         // the shell, or Windows, refused it
};

// Whether this process runs with an administrator's full rights, and the way
// out of them: the desktop shell starts this program again as the user.
class Elevation : public PortInterface {
 public:
  // True when the process token is elevated (a full administrator token).
  virtual bool isElevated() = 0;
  // Answers at once, without waiting for a shell that is still starting.
  virtual DesktopShell desktopShell() = 0;
  // Asks the desktop shell to start this program file again, in the
  // program's folder, marked as handed over.
  virtual HandOver startThroughDesktopShell() = 0;
  // True when this process is such a hand-over: if it is elevated all the
  // same, Windows elevates every start of the program (its "run as
  // administrator" setting), and handing over again would never end.
  virtual bool startedByHandOver() = 0;

 protected:
  ~Elevation() = default;
};

}  // namespace hoplark::platform
