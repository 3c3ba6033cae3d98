#pragma once

namespace hoplark::platform {

// Base of every port interface: used through references, never copied.
class PortInterface {
 public:
  PortInterface(const PortInterface&) = delete;
  PortInterface& operator=(const PortInterface&) = delete;

 protected:
  PortInterface() = default;
  ~PortInterface() = default;
};

}  // namespace hoplark::platform
