#pragma once

#include <string_view>

#include "platform/port_interface.h"

namespace hoplark::renew {

// The updater's log for support: one line per step, with error codes. It
// never holds the token, the notes or anything else the user did not see.
class RenewLog : public platform::PortInterface {
 public:
  // Adds one line (UTF-8, no line break); a failure to write is not reported.
  virtual void write(std::string_view line) = 0;

 protected:
  ~RenewLog() = default;
};

}  // namespace hoplark::renew
