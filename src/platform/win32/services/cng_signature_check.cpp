#include "platform/win32/services/cng_signature_check.h"

#include <bcrypt.h>

#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace hoplark::platform::win32 {

namespace {

constexpr std::size_t kCoordinate = 32;
constexpr std::size_t kSignature = 2 * kCoordinate;  // r then s
constexpr std::size_t kDigest = 32;

bool Succeeded(NTSTATUS status) { return status >= 0; }

// The bcrypt functions the check calls, resolved once from the loaded DLL.
struct Bcrypt {
  explicit Bcrypt(const SystemLibrary& library)
      : open(library.function<decltype(&BCryptOpenAlgorithmProvider)>("BCryptOpenAlgorithmProvider")),
        close(library.function<decltype(&BCryptCloseAlgorithmProvider)>("BCryptCloseAlgorithmProvider")),
        hash(library.function<decltype(&BCryptHash)>("BCryptHash")),
        importKeyPair(library.function<decltype(&BCryptImportKeyPair)>("BCryptImportKeyPair")),
        destroyKey(library.function<decltype(&BCryptDestroyKey)>("BCryptDestroyKey")),
        verifySignature(library.function<decltype(&BCryptVerifySignature)>("BCryptVerifySignature")) {}
  bool complete() const { return open && close && hash && importKeyPair && destroyKey && verifySignature; }

  decltype(&BCryptOpenAlgorithmProvider) open;
  decltype(&BCryptCloseAlgorithmProvider) close;
  decltype(&BCryptHash) hash;
  decltype(&BCryptImportKeyPair) importKeyPair;
  decltype(&BCryptDestroyKey) destroyKey;
  decltype(&BCryptVerifySignature) verifySignature;
};

// An open algorithm provider, closed with this object.
class Algorithm {
 public:
  Algorithm(const Bcrypt& bcrypt, const wchar_t* name) : bcrypt_(bcrypt) {
    if (!Succeeded(bcrypt_.open(&handle_, name, nullptr, 0))) handle_ = nullptr;
  }
  ~Algorithm() {
    if (handle_) bcrypt_.close(handle_, 0);
  }
  Algorithm(const Algorithm&) = delete;
  Algorithm& operator=(const Algorithm&) = delete;
  BCRYPT_ALG_HANDLE get() const { return handle_; }

 private:
  const Bcrypt& bcrypt_;
  BCRYPT_ALG_HANDLE handle_ = nullptr;
};

// An imported public key, destroyed with this object.
class PublicKey {
 public:
  PublicKey(const Bcrypt& bcrypt, BCRYPT_ALG_HANDLE algorithm, const std::array<std::uint8_t, 64>& point)
      : bcrypt_(bcrypt) {
    // BCRYPT_ECCPUBLIC_BLOB: the header, then X and Y.
    std::vector<UCHAR> blob(sizeof(BCRYPT_ECCKEY_BLOB) + point.size());
    const BCRYPT_ECCKEY_BLOB header{BCRYPT_ECDSA_PUBLIC_P256_MAGIC, static_cast<ULONG>(kCoordinate)};
    std::memcpy(blob.data(), &header, sizeof header);
    std::memcpy(blob.data() + sizeof header, point.data(), point.size());
    if (!Succeeded(bcrypt_.importKeyPair(algorithm, nullptr, BCRYPT_ECCPUBLIC_BLOB, &handle_, blob.data(),
                                         static_cast<ULONG>(blob.size()), 0))) {
      handle_ = nullptr;
    }
  }
  ~PublicKey() {
    if (handle_) bcrypt_.destroyKey(handle_);
  }
  PublicKey(const PublicKey&) = delete;
  PublicKey& operator=(const PublicKey&) = delete;
  BCRYPT_KEY_HANDLE get() const { return handle_; }

 private:
  const Bcrypt& bcrypt_;
  BCRYPT_KEY_HANDLE handle_ = nullptr;
};

}  // namespace

CngSignatureCheck::CngSignatureCheck(std::optional<std::array<std::uint8_t, 64>> publicKey)
    : publicKey_(publicKey) {}

bool CngSignatureCheck::verify(std::string_view message, std::string_view signature) {
  if (!publicKey_ || signature.size() != kSignature || message.size() > std::numeric_limits<ULONG>::max()) return false;
  const Bcrypt bcrypt(bcrypt_);
  if (!bcrypt.complete()) return false;

  const Algorithm sha256(bcrypt, BCRYPT_SHA256_ALGORITHM);
  if (!sha256.get()) return false;
  std::array<UCHAR, kDigest> digest{};
  // BCryptHash takes a non-const input it never writes.
  std::vector<UCHAR> bytes(message.begin(), message.end());
  if (!Succeeded(bcrypt.hash(sha256.get(), nullptr, 0, bytes.data(), static_cast<ULONG>(bytes.size()),
                             digest.data(), static_cast<ULONG>(digest.size())))) {
    return false;
  }

  const Algorithm ecdsa(bcrypt, BCRYPT_ECDSA_P256_ALGORITHM);
  if (!ecdsa.get()) return false;
  const PublicKey key(bcrypt, ecdsa.get(), *publicKey_);
  if (!key.get()) return false;
  std::array<UCHAR, kSignature> rs{};
  std::memcpy(rs.data(), signature.data(), rs.size());
  // Only STATUS_SUCCESS is a valid signature; any failure of the check fails it.
  return bcrypt.verifySignature(key.get(), nullptr, digest.data(), static_cast<ULONG>(digest.size()), rs.data(),
                                static_cast<ULONG>(rs.size()), 0) == 0;
}

}  // namespace hoplark::platform::win32
