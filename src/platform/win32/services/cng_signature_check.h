#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/win32/toolkit/system_library.h"
#include "renew/ports/signature_check.h"

namespace hoplark::platform::win32 {

// The manifests' signature check with CNG: ECDSA P-256 over the SHA-256 of
// the message, against the public key built into the updater. bcrypt.dll
// is not a KnownDLL, so it is loaded from the system folder only, never
// from the updater's own folder.
class CngSignatureCheck final : public renew::SignatureCheck {
 public:
  // `publicKey`: the key's point, X then Y, 32 bytes each, big-endian;
  // nothing for a build without a key.
  explicit CngSignatureCheck(std::optional<std::array<std::uint8_t, 64>> publicKey);

  bool hasPublicKey() override { return publicKey_.has_value(); }
  bool verify(std::string_view message, std::string_view signature) override;

 private:
  std::optional<std::array<std::uint8_t, 64>> publicKey_;
  SystemLibrary bcrypt_{L"bcrypt.dll"};
};

}  // namespace hoplark::platform::win32
