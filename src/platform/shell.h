#pragma once

#include <string>

#include "platform/port_interface.h"

namespace hoplark::platform {

inline constexpr int kShowNormal = 1;  // SW_SHOWNORMAL

struct ShellOpenRequest {
  std::string file;  // a web address, or the full path of a program
  std::string parameters;
  std::string directory;
  bool ownedByHostWindow = false;  // otherwise no owner window
};

// Shell open with the operation "Open" and a normal window. It does not wait
// for what it opens.
class Shell : public PortInterface {
 public:
  // The shell's result: above 32 is success, 32 or less failure.
  virtual long long open(const ShellOpenRequest& request) = 0;

 protected:
  ~Shell() = default;
};

inline bool ShellOpenSucceeded(long long result) { return result > 32; }

}  // namespace hoplark::platform
