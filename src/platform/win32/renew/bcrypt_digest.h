#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "renew/ports/content_digest.h"

namespace hoplark::platform::win32 {

// SHA-256 with CNG, fed piece by piece (the download hashes its bytes as
// they arrive, never reading the file again). bcrypt.dll is loaded from the
// system folder.
class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;

  // False once anything failed (CNG missing, a failed call): finish() then
  // gives an empty text.
  bool ok() const;
  void add(std::string_view bytes);
  // The digest of everything added, as 64 lowercase hexadecimal digits;
  // empty on any failure. Nothing can be added after it.
  std::string finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The port's digest of bytes in memory (the update notes). An empty text,
// which matches no manifest's digest, when CNG fails.
class BcryptContentDigest final : public renew::ContentDigest {
 public:
  std::string sha256(std::string_view bytes) override;
};

}  // namespace hoplark::platform::win32
