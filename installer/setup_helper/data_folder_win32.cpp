#include "data_folder_win32.h"

#include "platform/win32/services/shared_folder_security.h"
#include "platform/win32/toolkit/wide_text.h"
#include "platform/win32/toolkit/windows_api.h"

#include <aclapi.h>
#include <sddl.h>

#include <vector>

namespace hoplark::setup {
namespace {

using platform::win32::UniqueHandle;
using platform::win32::UniqueLocalMemory;
using platform::win32::Widen;

// Setup's descriptor: Administrators own the folder (no account's maker
// rights), with the access list the program gives the folder it makes.
std::wstring SetupDescriptor() { return std::wstring(L"O:BA") + platform::win32::kSharedFolderRights; }

UniqueHandle OpenUnfollowed(const std::wstring& path, DWORD access, DWORD share) {
  HANDLE handle = CreateFileW(path.c_str(), access, share, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  return UniqueHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

bool IsTrustedOwner(PSID owner) {
  return owner && (IsWellKnownSid(owner, WinBuiltinAdministratorsSid) || IsWellKnownSid(owner, WinLocalSystemSid));
}

// The same entries, in the same order, as setup's own descriptor.
bool IsSetupsAccessList(PACL acl, SECURITY_DESCRIPTOR_CONTROL control) {
  PSECURITY_DESCRIPTOR wanted = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(SetupDescriptor().c_str(), SDDL_REVISION_1, &wanted,
                                                            nullptr)) {
    return false;
  }
  const UniqueLocalMemory owned(wanted);
  BOOL present = FALSE, defaulted = FALSE;
  PACL wantedAcl = nullptr;
  if (!GetSecurityDescriptorDacl(wanted, &present, &wantedAcl, &defaulted) || !present || !wantedAcl || !acl) {
    return false;
  }
  if ((control & SE_DACL_PROTECTED) == 0 || acl->AceCount != wantedAcl->AceCount) return false;
  for (DWORD index = 0; index < acl->AceCount; ++index) {
    void* have = nullptr;
    void* want = nullptr;
    if (!GetAce(acl, index, &have) || !GetAce(wantedAcl, index, &want)) return false;
    const auto* haveHeader = static_cast<ACE_HEADER*>(have);
    const auto* wantHeader = static_cast<ACE_HEADER*>(want);
    if (haveHeader->AceType != ACCESS_ALLOWED_ACE_TYPE || wantHeader->AceType != ACCESS_ALLOWED_ACE_TYPE) return false;
    const auto* haveAce = static_cast<ACCESS_ALLOWED_ACE*>(have);
    const auto* wantAce = static_cast<ACCESS_ALLOWED_ACE*>(want);
    if ((haveHeader->AceFlags & ~INHERITED_ACE) != wantHeader->AceFlags || haveAce->Mask != wantAce->Mask ||
        !EqualSid(const_cast<DWORD*>(&haveAce->SidStart), const_cast<DWORD*>(&wantAce->SidStart))) {
      return false;
    }
  }
  return true;
}

// The attributes by handle and by path: Wine follows a symbolic link even
// where the handle was opened not to, and shows the link only by its path.
DWORD AttributesOf(HANDLE handle, const std::wstring& path, BY_HANDLE_FILE_INFORMATION& information) {
  if (!GetFileInformationByHandle(handle, &information)) return INVALID_FILE_ATTRIBUTES;
  const DWORD byPath = GetFileAttributesW(path.c_str());
  return information.dwFileAttributes | (byPath == INVALID_FILE_ATTRIBUTES ? 0 : byPath & FILE_ATTRIBUTE_REPARSE_POINT);
}

// Tries `step` again, every `interval` ms for `limit` ms, while it fails as
// a file on its way out makes it fail (another program's handle closing; a
// deletion pending).
template <typename Step>
bool WhileBriefly(Step step, ULONGLONG limit = 3000, DWORD interval = 100) {
  const ULONGLONG deadline = GetTickCount64() + limit;
  for (;;) {
    if (step()) return true;
    const DWORD error = GetLastError();
    if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) || GetTickCount64() >= deadline) {
      SetLastError(error);
      return false;
    }
    Sleep(interval);
  }
}

// Every Hoplark, of every account, holds the folder while it reads or
// writes its settings, a few milliseconds each time, and two may hold it at
// once: the gaps between their holds are short, so setup looks often, and
// for longer than any burst of reads at a start-up lasts.
constexpr ULONGLONG kHoldersLimitMs = 10000;
constexpr DWORD kHoldersIntervalMs = 5;
// A rename of a folder fails while a file in it is open (a scanner, an
// indexer, a Hoplark whose hold began before setup's): each name is tried
// for a while.
constexpr ULONGLONG kRenameLimitMs = 2000;
constexpr DWORD kRenameIntervalMs = 20;

}  // namespace

Win32DataFolderPlace::Win32DataFolderPlace(std::wstring folder) : folder_(std::move(folder)) {}

std::optional<DataFolderFacts> Win32DataFolderPlace::inspect() {
  if (GetFileAttributesW(folder_.c_str()) == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return DataFolderFacts{PlaceKind::Nothing};
  }
  // No FILE_SHARE_DELETE: while this handle is open, no other may rename or
  // delete what it holds, and an open fails while another holds DELETE.
  WhileBriefly(
      [&] {
        held_ = OpenUnfollowed(folder_, DELETE | READ_CONTROL | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE);
        return held_ != nullptr;
      },
      kHoldersLimitMs, kHoldersIntervalMs);
  if (!held_) {
    // Gone meanwhile (a deletion that was pending): nothing stands there.
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return DataFolderFacts{PlaceKind::Nothing};
    return std::nullopt;
  }
  BY_HANDLE_FILE_INFORMATION information{};
  const DWORD attributes = AttributesOf(held_.get(), folder_, information);
  if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  DataFolderFacts facts;
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
    facts.kind = PlaceKind::Link;
  } else if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    facts.kind = PlaceKind::File;
  } else {
    facts.kind = PlaceKind::Folder;
    PSID owner = nullptr;
    PACL acl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(held_.get(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner,
                        nullptr, &acl, nullptr, &descriptor) == ERROR_SUCCESS) {
      const UniqueLocalMemory owned(descriptor);
      SECURITY_DESCRIPTOR_CONTROL control = 0;
      DWORD revision = 0;
      GetSecurityDescriptorControl(descriptor, &control, &revision);
      facts.madeBySetup = IsTrustedOwner(owner) && IsSetupsAccessList(acl, control);
    }
  }
  return facts;
}

bool Win32DataFolderPlace::moveAside(const std::string& name) {
  if (!held_) return false;
  const std::wstring wideName = Widen(name);
  const size_t parent = folder_.find_last_of(L'\\');
  if (parent == std::wstring::npos) return false;
  aside_ = folder_.substr(0, parent + 1) + wideName;
  // Renamed by the handle held: the folder looked at is the one that moves.
  std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + aside_.size() * sizeof(wchar_t));
  auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  rename->ReplaceIfExists = FALSE;
  rename->RootDirectory = nullptr;
  rename->FileNameLength = static_cast<DWORD>(aside_.size() * sizeof(wchar_t));
  aside_.copy(rename->FileName, aside_.size());
  return WhileBriefly(
      [&] {
        return SetFileInformationByHandle(held_.get(), FileRenameInfo, rename, static_cast<DWORD>(buffer.size())) != 0;
      },
      kRenameLimitMs, kRenameIntervalMs);
}

bool Win32DataFolderPlace::makeFresh() {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(SetupDescriptor().c_str(), SDDL_REVISION_1, &descriptor,
                                                            nullptr)) {
    return false;
  }
  const UniqueLocalMemory owned(descriptor);
  SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
  // Fails when anything stands there: what it made is setup's own. A
  // folder whose deletion is pending (its last handle not yet closed)
  // refuses for a moment with ERROR_ACCESS_DENIED.
  return WhileBriefly([&] { return CreateDirectoryW(folder_.c_str(), &attributes) != 0; });
}

std::optional<FileFacts> Win32DataFolderPlace::asideFile(const std::string& name) {
  const std::wstring path = aside_ + L"\\" + Widen(name);
  const UniqueHandle file = OpenUnfollowed(path, FILE_READ_ATTRIBUTES, FILE_SHARE_READ);
  if (!file) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION information{};
  const DWORD attributes = AttributesOf(file.get(), path, information);
  if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  FileFacts facts;
  facts.reparsePoint = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  facts.directory = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  facts.size = (std::uint64_t{information.nFileSizeHigh} << 32) | information.nFileSizeLow;
  facts.links = information.nNumberOfLinks;
  return facts;
}

std::optional<std::string> Win32DataFolderPlace::readAsideFile(const std::string& name) {
  const std::wstring path = aside_ + L"\\" + Widen(name);
  const UniqueHandle file = OpenUnfollowed(path, GENERIC_READ, FILE_SHARE_READ);
  if (!file) return std::nullopt;
  // Looked at again on this handle: the name may have been replaced since.
  BY_HANDLE_FILE_INFORMATION information{};
  const DWORD attributes = AttributesOf(file.get(), path, information);
  if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  const FileFacts facts{(attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0, (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0,
                        (std::uint64_t{information.nFileSizeHigh} << 32) | information.nFileSizeLow,
                        information.nNumberOfLinks};
  if (!MayCarryOver(facts)) return std::nullopt;
  std::string bytes(static_cast<size_t>(kLargestCarriedFile) + 1, '\0');
  DWORD read = 0;
  if (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)) return std::nullopt;
  bytes.resize(read);
  return bytes;
}

bool Win32DataFolderPlace::writeFreshFile(const std::string& name, const std::string& bytes) {
  const UniqueHandle file(CreateFileW((folder_ + L"\\" + Widen(name)).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file || file.get() == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  return WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

bool Win32DataFolderPlace::removeFile(const std::wstring& name) {
  const std::wstring path = folder_ + L"\\" + name;
  const UniqueHandle file = OpenUnfollowed(path, DELETE | FILE_READ_ATTRIBUTES, 0);
  if (!file) return GetLastError() == ERROR_FILE_NOT_FOUND;
  BY_HANDLE_FILE_INFORMATION information{};
  const DWORD attributes = AttributesOf(file.get(), path, information);
  // A folder or a link in a file's place is not Hoplark's: it stays.
  if (attributes == INVALID_FILE_ATTRIBUTES ||
      (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))) {
    return false;
  }
  FILE_DISPOSITION_INFO disposition{TRUE};
  return SetFileInformationByHandle(file.get(), FileDispositionInfo, &disposition, sizeof disposition) != 0;
}

bool Win32DataFolderPlace::removeHeldFolder() {
  if (!held_) return false;
  FILE_DISPOSITION_INFO disposition{TRUE};
  return SetFileInformationByHandle(held_.get(), FileDispositionInfo, &disposition, sizeof disposition) != 0;
}

std::string Win32DataFolderPlace::finalPath() const {
  if (!held_) return {};
  wchar_t path[MAX_PATH * 2] = {};
  const DWORD length = GetFinalPathNameByHandleW(held_.get(), path, static_cast<DWORD>(std::size(path)),
                                                 FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  if (length == 0 || length >= std::size(path)) return {};
  return platform::win32::Narrow(std::wstring(path, length));
}

}  // namespace hoplark::setup
