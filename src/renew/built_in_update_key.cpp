#include "renew/built_in_update_key.h"

// The build's generated header, or the tests' (their own include folder).
#include "hoplark_update_key.h"

namespace hoplark::renew {

std::optional<std::array<std::uint8_t, 64>> BuiltInUpdatePublicKey() {
  if (!kHasUpdatePublicKey) return std::nullopt;
  return kUpdatePublicKey;
}

}  // namespace hoplark::renew
