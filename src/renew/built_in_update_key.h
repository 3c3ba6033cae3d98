#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace hoplark::renew {

// The public key of the release site's manifests that this build of the
// updater trusts (X then Y, big-endian); nothing for a build without one.
// Its translation unit is the only one that differs between the shipped
// k-renew.exe and the one the tests build with a throw-away key.
std::optional<std::array<std::uint8_t, 64>> BuiltInUpdatePublicKey();

}  // namespace hoplark::renew
