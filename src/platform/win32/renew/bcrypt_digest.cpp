#include "platform/win32/renew/bcrypt_digest.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "platform/win32/toolkit/system_library.h"
#include "platform/win32/toolkit/windows_api.h"

#include <bcrypt.h>

namespace hoplark::platform::win32 {

namespace {

bool Succeeded(NTSTATUS status) { return status >= 0; }

constexpr std::size_t kDigest = 32;

}  // namespace

struct Sha256::State {
  State()
      : open(bcrypt.function<decltype(&BCryptOpenAlgorithmProvider)>("BCryptOpenAlgorithmProvider")),
        close(bcrypt.function<decltype(&BCryptCloseAlgorithmProvider)>("BCryptCloseAlgorithmProvider")),
        create(bcrypt.function<decltype(&BCryptCreateHash)>("BCryptCreateHash")),
        hashData(bcrypt.function<decltype(&BCryptHashData)>("BCryptHashData")),
        finish(bcrypt.function<decltype(&BCryptFinishHash)>("BCryptFinishHash")),
        destroy(bcrypt.function<decltype(&BCryptDestroyHash)>("BCryptDestroyHash")) {
    ok = open && close && create && hashData && finish && destroy &&
         Succeeded(open(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0));
    if (!ok) {
      algorithm = nullptr;
      return;
    }
    // A hash object CNG allocates itself (no object buffer of ours).
    ok = Succeeded(create(algorithm, &hash, nullptr, 0, nullptr, 0, 0));
    if (!ok) hash = nullptr;
  }
  ~State() {
    if (hash) destroy(hash);
    if (algorithm) close(algorithm, 0);
  }

  SystemLibrary bcrypt{L"bcrypt.dll"};
  decltype(&BCryptOpenAlgorithmProvider) open;
  decltype(&BCryptCloseAlgorithmProvider) close;
  decltype(&BCryptCreateHash) create;
  decltype(&BCryptHashData) hashData;
  decltype(&BCryptFinishHash) finish;
  decltype(&BCryptDestroyHash) destroy;
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  BCRYPT_HASH_HANDLE hash = nullptr;
  bool ok = false;
  bool finished = false;
};

Sha256::Sha256() : state_(std::make_unique<State>()) {}
Sha256::~Sha256() = default;

bool Sha256::ok() const { return state_->ok && !state_->finished; }

void Sha256::add(std::string_view bytes) {
  if (!ok()) return;
  // BCryptHashData takes a non-const input that it never writes.
  auto* input = reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data()));
  while (!bytes.empty() && state_->ok) {
    const auto piece = static_cast<ULONG>(std::min<std::size_t>(bytes.size(), std::numeric_limits<ULONG>::max()));
    state_->ok = Succeeded(state_->hashData(state_->hash, input, piece, 0));
    input += piece;
    bytes.remove_prefix(piece);
  }
}

std::string Sha256::finish() {
  if (!ok()) return {};
  state_->finished = true;
  std::array<UCHAR, kDigest> digest{};
  if (!Succeeded(state_->finish(state_->hash, digest.data(), static_cast<ULONG>(digest.size()), 0))) return {};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (const UCHAR byte : digest) {
    text += kHex[byte >> 4];
    text += kHex[byte & 0x0f];
  }
  return text;
}

std::string BcryptContentDigest::sha256(std::string_view bytes) {
  Sha256 digest;
  digest.add(bytes);
  return digest.finish();
}

}  // namespace hoplark::platform::win32
