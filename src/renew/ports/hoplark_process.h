#pragma once

#include "platform/port_interface.h"

namespace hoplark::renew {

// The Hoplark that started the updater (it ends itself to let it work), and
// the one the updater starts again from the program's folder.
class HoplarkProcess : public platform::PortInterface {
 public:
  // Whether a Hoplark is running in this session.
  virtual bool isRunning() = 0;
  // Waits, with a time limit, for the running Hoplark to end; true when none
  // is running any more.
  virtual bool waitForEnd() = 0;
  // Starts hoplark.exe from the program's folder as the signed-in desktop
  // user, never with the updater's administrator rights. False when it could
  // not be started.
  virtual bool startAsSignedInUser() = 0;

 protected:
  ~HoplarkProcess() = default;
};

}  // namespace hoplark::renew
