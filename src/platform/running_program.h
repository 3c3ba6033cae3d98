#pragma once

#include <string>

#include "platform/port_interface.h"

namespace hoplark::platform {

// The major, minor and revision numbers of the program's version; in the
// version resource they are the first, second and fourth numbers of the file
// version.
struct VersionNumbers {
  unsigned major = 0;
  unsigned minor = 0;
  unsigned revision = 0;
};

// What the running program knows of its own file.
class RunningProgram : public PortInterface {
 public:
  // The folder that holds the program file, as the system gives it: with a
  // trailing backslash only for a drive's root ("C:\").
  virtual std::string folder() = 0;
  virtual VersionNumbers version() = 0;

 protected:
  ~RunningProgram() = default;
};

}  // namespace hoplark::platform
