#pragma once

#include "platform/port_interface.h"

namespace hoplark::platform {

// What the claim to be the session's one running instance found.
enum class InstanceClaim {
  First,          // no other instance: this one runs
  AlreadyClaimed, // another instance holds the claim
  AccessDenied,   // another instance holds it at a higher integrity level (elevated)
  Failed,         // the claim could not be made for another reason
};

class SingleInstance : public PortInterface {
 public:
  // Claims the session's single instance for the life of the process. Of
  // several starts at the same moment, exactly one gets First.
  virtual InstanceClaim claim() = 0;

 protected:
  ~SingleInstance() = default;
};

}  // namespace hoplark::platform
