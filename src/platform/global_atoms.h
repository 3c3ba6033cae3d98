#pragma once

#include <cstdint>
#include <string_view>

#include "platform/port_interface.h"

namespace hoplark::platform {

// The system's global atom table.
class GlobalAtoms : public PortInterface {
 public:
  // The atom's value; 0 when it could not be added.
  virtual std::uint16_t add(std::string_view name) = 0;
  virtual void remove(std::uint16_t atom) = 0;

 protected:
  ~GlobalAtoms() = default;
};

}  // namespace hoplark::platform
