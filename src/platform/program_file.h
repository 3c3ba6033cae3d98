#pragma once

#include <string>

#include "platform/port_interface.h"

namespace hoplark::platform {

// The name of the running program's own file.
class ProgramFile : public PortInterface {
 public:
  // The file name with its extension and without its folder ("hoplark.exe");
  // empty when the system cannot tell.
  virtual std::string fileName() = 0;

 protected:
  ~ProgramFile() = default;
};

}  // namespace hoplark::platform
