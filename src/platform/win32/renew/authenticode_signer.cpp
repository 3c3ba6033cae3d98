#include "platform/win32/renew/authenticode_signer.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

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
std::optional<std::string> VerifiedSignerThumbprint(const WinTrust& trust, const std::wstring& path, HANDLE file,
                                                    LONG& result) {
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
  result = trust.verify(noWindow, &action, &data);
  if (result == ERROR_SUCCESS) {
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

struct Crypt32 {
  Crypt32()
      : query(library.function<decltype(&CryptQueryObject)>("CryptQueryObject")),
        messageParameter(library.function<decltype(&CryptMsgGetParam)>("CryptMsgGetParam")),
        closeMessage(library.function<decltype(&CryptMsgClose)>("CryptMsgClose")),
        findCertificate(library.function<decltype(&CertFindCertificateInStore)>("CertFindCertificateInStore")),
        freeCertificate(library.function<decltype(&CertFreeCertificateContext)>("CertFreeCertificateContext")),
        closeStore(library.function<decltype(&CertCloseStore)>("CertCloseStore")) {}
  bool complete() const {
    return query && messageParameter && closeMessage && findCertificate && freeCertificate && closeStore;
  }

  SystemLibrary library{L"crypt32.dll"};
  decltype(&CryptQueryObject) query;
  decltype(&CryptMsgGetParam) messageParameter;
  decltype(&CryptMsgClose) closeMessage;
  decltype(&CertFindCertificateInStore) findCertificate;
  decltype(&CertFreeCertificateContext) freeCertificate;
  decltype(&CertCloseStore) closeStore;
};

// The SHA-256 thumbprint of the certificate that the embedded signature of
// `path` names as its signer (its first signer, the one WinVerifyTrust
// reports), read from the signature alone and NOT verified: the updater's
// own signature only says which certificate the setup's must be, and the
// setup's is verified in full. So an updater whose certificate has expired
// without a timestamp, or whose own signature no longer verifies, still
// accepts the setups its certificate signed. Nothing when no signer can be
// read.
std::optional<std::string> ClaimedSignerThumbprint(const std::wstring& path) {
  const Crypt32 crypt;
  if (!crypt.complete()) return std::nullopt;
  DWORD encoding = 0, contentType = 0, formatType = 0;
  HCERTSTORE store = nullptr;
  HCRYPTMSG message = nullptr;
  if (!crypt.query(CERT_QUERY_OBJECT_FILE, path.c_str(), CERT_QUERY_CONTENT_FLAG_PKCS7_SIGNED_EMBED,
                   CERT_QUERY_FORMAT_FLAG_BINARY, 0, &encoding, &contentType, &formatType, &store, &message,
                   nullptr)) {
    return std::nullopt;
  }
  std::optional<std::string> thumbprint;
  DWORD size = 0;
  if (crypt.messageParameter(message, CMSG_SIGNER_CERT_INFO_PARAM, 0, nullptr, &size) && size > 0) {
    std::vector<std::uint8_t> signerInfo(size);
    if (crypt.messageParameter(message, CMSG_SIGNER_CERT_INFO_PARAM, 0, signerInfo.data(), &size)) {
      // The signer is the certificate in the signature's own store with
      // that issuer and serial number.
      const CERT_CONTEXT* certificate =
          crypt.findCertificate(store, X509_ASN_ENCODING | PKCS_7_ASN_ENCODING, 0, CERT_FIND_SUBJECT_CERT,
                                signerInfo.data(), nullptr);
      if (certificate) {
        Sha256 digest;
        digest.add({reinterpret_cast<const char*>(certificate->pbCertEncoded), certificate->cbCertEncoded});
        if (auto text = digest.finish(); !text.empty()) thumbprint = std::move(text);
        crypt.freeCertificate(certificate);
      }
    }
  }
  crypt.closeMessage(message);
  crypt.closeStore(store, 0);
  return thumbprint;
}

std::string Hex(LONG value) {
  char text[16] = {};
  std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(value));
  return text;
}

}  // namespace

bool SignedBySameSigner(const std::wstring& updaterPath, const std::wstring& setupPath, HANDLE setupFile,
                        std::string* why) {
  const auto refuse = [why](std::string reason) {
    if (why) *why = std::move(reason);
    return false;
  };
  const UniqueHandle updater(CreateFileW(updaterPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
  if (updater.get() == INVALID_HANDLE_VALUE) return refuse("the updater could not be read");
  const auto signedUpdater = HasCertificateTable(updater.get());
  if (!signedUpdater) return refuse("the updater is no program");
  if (!*signedUpdater) return true;  // a build without a certificate

  const WinTrust trust;
  if (!trust.complete() || !setupFile || setupFile == INVALID_HANDLE_VALUE) return refuse("no WinTrust or no setup");
  const auto ours = ClaimedSignerThumbprint(updaterPath);
  if (!ours) return refuse("the updater's signer could not be read");
  LONG result = 0;
  const auto theirs = VerifiedSignerThumbprint(trust, setupPath, setupFile, result);
  if (!theirs) return refuse("WinVerifyTrust " + Hex(result) + " for the setup");
  if (*theirs != *ours) return refuse("the setup's signer is " + *theirs + ", the updater's " + *ours);
  return true;
}

}  // namespace hoplark::platform::win32
