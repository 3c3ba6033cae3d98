// Adds a test certificate authority to the local machine's Root store, so
// that https and Authenticode tests inside a Wine prefix trust what it
// issued (crypt32 there trusts only the host's roots otherwise).
// Usage: trust_test_root.exe [--remove] CERT.pem|CERT.der; exit code 0 when
// added (or, with --remove, when no longer there), so that a test can leave
// the prefix as it found it.
#include <windows.h>
#include <wincrypt.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int wmain(int argc, wchar_t** argv) {
  const bool remove = argc == 3 && std::wstring(argv[1]) == L"--remove";
  if (argc != 2 && !remove) {
    std::fputs("usage: trust_test_root.exe [--remove] CERT.pem|CERT.der\n", stderr);
    return 2;
  }
  std::ifstream in(std::filesystem::path(argv[argc - 1]), std::ios::binary);
  std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.empty()) {
    std::fputs("trust_test_root: cannot read the certificate\n", stderr);
    return 1;
  }
  const std::string text(bytes.begin(), bytes.end());
  if (text.find("-----BEGIN CERTIFICATE-----") != std::string::npos) {
    DWORD size = 0;
    if (!CryptStringToBinaryA(text.c_str(), static_cast<DWORD>(text.size()), CRYPT_STRING_BASE64HEADER, nullptr,
                              &size, nullptr, nullptr)) {
      std::fputs("trust_test_root: not a PEM certificate\n", stderr);
      return 1;
    }
    std::vector<BYTE> der(size);
    CryptStringToBinaryA(text.c_str(), static_cast<DWORD>(text.size()), CRYPT_STRING_BASE64HEADER, der.data(), &size,
                         nullptr, nullptr);
    der.resize(size);
    bytes.swap(der);
  }
  // Removed from the registry's own store: Wine's system store is a
  // collection, and a delete through it leaves the registry's copy.
  HCERTSTORE store = CertOpenStore(remove ? CERT_STORE_PROV_SYSTEM_REGISTRY_W : CERT_STORE_PROV_SYSTEM_W, 0, 0,
                                   CERT_SYSTEM_STORE_LOCAL_MACHINE, L"Root");
  if (!store) {
    std::fprintf(stderr, "trust_test_root: cannot open the Root store (%lu)\n", GetLastError());
    return 1;
  }
  if (remove) {
    const PCCERT_CONTEXT certificate = CertCreateCertificateContext(X509_ASN_ENCODING, bytes.data(),
                                                                     static_cast<DWORD>(bytes.size()));
    PCCERT_CONTEXT found = certificate ? CertFindCertificateInStore(store, X509_ASN_ENCODING, 0, CERT_FIND_EXISTING,
                                                                    certificate, nullptr)
                                       : nullptr;
    // CertDeleteCertificateFromStore frees the context it is given.
    const BOOL removed = !found || CertDeleteCertificateFromStore(found);
    if (certificate) CertFreeCertificateContext(certificate);
    CertCloseStore(store, 0);
    if (!certificate || !removed) {
      std::fputs("trust_test_root: cannot remove the certificate\n", stderr);
      return 1;
    }
    return 0;
  }
  const BOOL added = CertAddEncodedCertificateToStore(store, X509_ASN_ENCODING, bytes.data(),
                                                      static_cast<DWORD>(bytes.size()),
                                                      CERT_STORE_ADD_REPLACE_EXISTING, nullptr);
  const DWORD error = GetLastError();
  CertCloseStore(store, 0);
  if (!added) {
    std::fprintf(stderr, "trust_test_root: cannot add the certificate (%lu)\n", error);
    return 1;
  }
  return 0;
}
