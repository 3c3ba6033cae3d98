#pragma once

#include <optional>
#include <string>

#include "platform/port_interface.h"
#include "renew/install_scope.h"

namespace hoplark::renew {

// Where setup recorded its installs (the uninstall entries of the machine and
// of the user), and where the updater itself lies.
class InstallRecords : public platform::PortInterface {
 public:
  // The install folder recorded for `scope` (Machine or User); nothing when
  // there is no install in that scope.
  virtual std::optional<std::string> installFolder(InstallScope scope) = 0;
  // The folder of the running updater, which is the program's folder.
  virtual std::string updaterFolder() = 0;

 protected:
  ~InstallRecords() = default;
};

}  // namespace hoplark::renew
