#include "platform/win32/renew/download_folder.h"

#include <array>

#include "platform/win32/toolkit/handles.h"
#include "platform/win32/toolkit/system_library.h"
#include "platform/win32/toolkit/windows_api.h"

#include <bcrypt.h>
#include <knownfolders.h>
#include <sddl.h>
#include <shlobj.h>

namespace hoplark::platform::win32 {

namespace {

// SYSTEM and the Administrators only, not inherited from the parent
// (protected), and owned by the Administrators.
constexpr const wchar_t* kAdministratorsOnly = L"O:BAD:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)";

// 128 random bits as hexadecimal digits; empty when there is no randomness.
std::wstring RandomName() {
  const SystemLibrary bcrypt(L"bcrypt.dll");
  const auto generate = bcrypt.function<decltype(&BCryptGenRandom)>("BCryptGenRandom");
  std::array<UCHAR, 16> bytes{};
  if (!generate || generate(nullptr, bytes.data(), static_cast<ULONG>(bytes.size()),
                            BCRYPT_USE_SYSTEM_PREFERRED_RNG) < 0) {
    return {};
  }
  static constexpr wchar_t kHex[] = L"0123456789abcdef";
  std::wstring name;
  for (const UCHAR byte : bytes) {
    name += kHex[byte >> 4];
    name += kHex[byte & 0x0f];
  }
  return name;
}

std::wstring KnownFolder(REFKNOWNFOLDERID id) {
  PWSTR path = nullptr;
  const HRESULT result = SHGetKnownFolderPath(id, 0, nullptr, &path);
  const std::unique_ptr<wchar_t, CoTaskMemFreer> owned(path);
  return SUCCEEDED(result) && path ? std::wstring(path) : std::wstring();
}

// Whether `path` is a folder itself, not a reparse point (a junction or a
// link that would lead the download elsewhere).
bool IsPlainFolder(const std::wstring& path) {
  const UniqueHandle folder(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  BY_HANDLE_FILE_INFORMATION information{};
  if (folder.get() == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(folder.get(), &information)) return false;
  return (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
         (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

// A new folder in `parent` under a random name; a name that exists already
// is never taken over, and another is tried.
std::optional<std::wstring> CreateFresh(const std::wstring& parent, const wchar_t* prefix,
                                        SECURITY_ATTRIBUTES* security) {
  for (int attempt = 0; attempt < 4; ++attempt) {
    const auto name = RandomName();
    if (name.empty()) return std::nullopt;
    const auto path = parent + L"\\" + prefix + name;
    if (CreateDirectoryW(path.c_str(), security)) {
      if (IsPlainFolder(path)) return path;
      RemoveDirectoryW(path.c_str());
      return std::nullopt;
    }
    if (GetLastError() != ERROR_ALREADY_EXISTS) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::wstring> CreateDownloadFolder(bool elevated) {
  if (elevated) {
    const auto programData = KnownFolder(FOLDERID_ProgramData);
    if (programData.empty()) return std::nullopt;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(kAdministratorsOnly, SDDL_REVISION_1, &descriptor,
                                                              nullptr)) {
      return std::nullopt;
    }
    const UniqueLocalMemory owned(descriptor);
    SECURITY_ATTRIBUTES security{sizeof security, descriptor, FALSE};
    return CreateFresh(programData, L"Hoplark-Update-", &security);
  }
  // The user's own folders, which other users cannot write; made as needed.
  const auto localAppData = KnownFolder(FOLDERID_LocalAppData);
  if (localAppData.empty()) return std::nullopt;
  const auto hoplark = localAppData + L"\\Hoplark";
  const auto update = hoplark + L"\\Update";
  for (const auto& folder : {hoplark, update}) {
    if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return std::nullopt;
  }
  return CreateFresh(update, L"", nullptr);
}

}  // namespace hoplark::platform::win32
