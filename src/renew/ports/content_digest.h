#pragma once

#include <string>
#include <string_view>

#include "platform/port_interface.h"

namespace hoplark::renew {

// SHA-256 of bytes in memory.
class ContentDigest : public platform::PortInterface {
 public:
  // 64 lowercase hexadecimal digits.
  virtual std::string sha256(std::string_view bytes) = 0;

 protected:
  ~ContentDigest() = default;
};

}  // namespace hoplark::renew
