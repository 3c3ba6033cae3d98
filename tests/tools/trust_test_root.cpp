// Adds a test certificate authority to the local machine's Root store, so
// that https and Authenticode tests inside a Wine prefix trust what it
// issued (crypt32 there trusts only the host's roots otherwise).
// Usage: trust_test_root.exe CERT.pem|CERT.der; exit code 0 when added.
#include <windows.h>
#include <wincrypt.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fputs("usage: trust_test_root.exe CERT.pem|CERT.der\n", stderr);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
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
  HCERTSTORE store = CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0, CERT_SYSTEM_STORE_LOCAL_MACHINE, L"Root");
  if (!store) {
    std::fprintf(stderr, "trust_test_root: cannot open the Root store (%lu)\n", GetLastError());
    return 1;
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
