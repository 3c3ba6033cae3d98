#include "platform/win32/renew/authenticode_signer.h"

#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/win32/renew/bcrypt_digest.h"
#include "platform/win32/toolkit/handles.h"
#include "platform/win32/toolkit/system_library.h"

#include <wincrypt.h>
#include <wintrust.h>

namespace hoplark::platform::win32 {

namespace {

// WINTRUST_ACTION_GENERIC_VERIFY_V2: Authenticode's policy.
constexpr GUID kGenericVerifyV2 = {0x00aac56b, 0xcd44, 0x11d0, {0x8c, 0xc2, 0x00, 0xc0, 0x4f, 0xc2, 0x95, 0xee}};

bool ReadAt(HANDLE file, std::uint64_t offset, void* into, DWORD size) {
  LARGE_INTEGER at{};
  at.QuadPart = static_cast<LONGLONG>(offset);
  DWORD read = 0;
  return SetFilePointerEx(file, at, nullptr, FILE_BEGIN) && ReadFile(file, into, size, &read, nullptr) &&
         read == size;
}

// Whether the PE image has a certificate table (its security directory);
// nothing when the file is no PE image or cannot be read.
std::optional<bool> HasCertificateTable(HANDLE file) {
  IMAGE_DOS_HEADER dos{};
  if (!ReadAt(file, 0, &dos, sizeof dos) || dos.e_magic != IMAGE_DOS_SIGNATURE || dos.e_lfanew <= 0) {
    return std::nullopt;
  }
  const std::uint64_t headers = static_cast<std::uint64_t>(dos.e_lfanew);
  DWORD signature = 0;
  if (!ReadAt(file, headers, &signature, sizeof signature) || signature != IMAGE_NT_SIGNATURE) return std::nullopt;
  const std::uint64_t optional = headers + sizeof signature + sizeof(IMAGE_FILE_HEADER);
  WORD magic = 0;
  if (!ReadAt(file, optional, &magic, sizeof magic)) return std::nullopt;
  std::uint64_t count = 0;
  std::uint64_t directories = 0;
  if (magic == IMAGE_NT_OPTIONAL_HDR64_MAGIC) {
    count = optional + offsetof(IMAGE_OPTIONAL_HEADER64, NumberOfRvaAndSizes);
    directories = optional + offsetof(IMAGE_OPTIONAL_HEADER64, DataDirectory);
  } else if (magic == IMAGE_NT_OPTIONAL_HDR32_MAGIC) {
    count = optional + offsetof(IMAGE_OPTIONAL_HEADER32, NumberOfRvaAndSizes);
    directories = optional + offsetof(IMAGE_OPTIONAL_HEADER32, DataDirectory);
  } else {
    return std::nullopt;
  }
  DWORD entries = 0;
  if (!ReadAt(file, count, &entries, sizeof entries)) return std::nullopt;
  if (entries <= IMAGE_DIRECTORY_ENTRY_SECURITY) return false;
  IMAGE_DATA_DIRECTORY security{};
  if (!ReadAt(file, directories + IMAGE_DIRECTORY_ENTRY_SECURITY * sizeof security, &security, sizeof security)) {
    return std::nullopt;
  }
  return security.VirtualAddress != 0 || security.Size != 0;
}

struct WinTrust {
  WinTrust()
      : verify(library.function<decltype(&WinVerifyTrust)>("WinVerifyTrust")),
        providerData(library.function<decltype(&WTHelperProvDataFromStateData)>("WTHelperProvDataFromStateData")),
        signer(library.function<decltype(&WTHelperGetProvSignerFromChain)>("WTHelperGetProvSignerFromChain")) {}
  bool complete() const { return verify && providerData && signer; }

  SystemLibrary library{L"wintrust.dll"};
  decltype(&WinVerifyTrust) verify;
  decltype(&WTHelperProvDataFromStateData) providerData;
  decltype(&WTHelperGetProvSignerFromChain) signer;
};

// The SHA-256 thumbprint of the certificate that signed `path` (read through
// `file`), once WinVerifyTrust accepted its signature; nothing otherwise.
std::optional<std::string> VerifiedSignerThumbprint(const WinTrust& trust, const std::wstring& path, HANDLE file) {
  WINTRUST_FILE_INFO fileInfo{};
  fileInfo.cbStruct = sizeof fileInfo;
  fileInfo.pcwszFilePath = path.c_str();
  fileInfo.hFile = file;
  WINTRUST_DATA data{};
  data.cbStruct = sizeof data;
  data.dwUIChoice = WTD_UI_NONE;
  data.fdwRevocationChecks = WTD_REVOKE_NONE;
  data.dwUnionChoice = WTD_CHOICE_FILE;
  data.pFile = &fileInfo;
  data.dwStateAction = WTD_STATEACTION_VERIFY;
  // Nothing is fetched from the network: the signature carries its chain.
  data.dwProvFlags = WTD_REVOCATION_CHECK_NONE | WTD_CACHE_ONLY_URL_RETRIEVAL;
  GUID action = kGenericVerifyV2;
  const auto noWindow = static_cast<HWND>(INVALID_HANDLE_VALUE);  // never any user interface

  std::optional<std::string> thumbprint;
  if (trust.verify(noWindow, &action, &data) == ERROR_SUCCESS) {
    CRYPT_PROVIDER_DATA* provider = trust.providerData(data.hWVTStateData);
    CRYPT_PROVIDER_SGNR* signer = provider ? trust.signer(provider, 0, FALSE, 0) : nullptr;
    if (signer && signer->csCertChain > 0 && signer->pasCertChain && signer->pasCertChain[0].pCert) {
      const CERT_CONTEXT* certificate = signer->pasCertChain[0].pCert;
      Sha256 digest;
      digest.add({reinterpret_cast<const char*>(certificate->pbCertEncoded), certificate->cbCertEncoded});
      if (auto text = digest.finish(); !text.empty()) thumbprint = std::move(text);
    }
  }
  data.dwStateAction = WTD_STATEACTION_CLOSE;
  trust.verify(noWindow, &action, &data);
  return thumbprint;
}

}  // namespace

bool SignedBySameSigner(const std::wstring& updaterPath, const std::wstring& setupPath, HANDLE setupFile) {
  const UniqueHandle updater(CreateFileW(updaterPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
  if (updater.get() == INVALID_HANDLE_VALUE) return false;
  const auto signedUpdater = HasCertificateTable(updater.get());
  if (!signedUpdater) return false;
  if (!*signedUpdater) return true;  // a build without a certificate

  const WinTrust trust;
  if (!trust.complete() || !setupFile || setupFile == INVALID_HANDLE_VALUE) return false;
  const auto ours = VerifiedSignerThumbprint(trust, updaterPath, updater.get());
  if (!ours) return false;
  const auto theirs = VerifiedSignerThumbprint(trust, setupPath, setupFile);
  return theirs && *theirs == *ours;
}

}  // namespace hoplark::platform::win32
