#pragma once

#include <cstdint>
#include <optional>

#include "platform/port_interface.h"

namespace hoplark::renew {

// The serial of the last manifest the updater accepted, kept between runs so
// that an older signed manifest cannot be replayed.
class AcceptedSerials : public platform::PortInterface {
 public:
  // Nothing when no manifest was accepted yet or the record cannot be read.
  virtual std::optional<std::uint64_t> lastAccepted() = 0;
  // Called only with a serial not lower than lastAccepted(); a failure to
  // keep it is not reported (the next run is then only as strict as this).
  virtual void remember(std::uint64_t serial) = 0;

 protected:
  ~AcceptedSerials() = default;
};

}  // namespace hoplark::renew
