#pragma once

#include <string_view>

#include "platform/port_interface.h"

namespace hoplark::renew {

// The manifests' signature check against the public key built into the
// updater: ECDSA on the curve P-256 with SHA-256.
class SignatureCheck : public platform::PortInterface {
 public:
  // False when the build was made without a public key: then nothing can be
  // verified and the updater cannot check for updates.
  virtual bool hasPublicKey() = 0;
  // Whether `signature` (raw r then s, 32 bytes each) signs exactly the bytes
  // of `message`. Any other length, or any failure of the check, is false.
  virtual bool verify(std::string_view message, std::string_view signature) = 0;

 protected:
  ~SignatureCheck() = default;
};

}  // namespace hoplark::renew
