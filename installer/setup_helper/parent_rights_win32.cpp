/*
 * Walks up from a folder to its drive or share root and records the access facts of each folder on
 * the way. ReadParents does the walk on the path's text alone and hands each step to ReadSecurity,
 * which fills in one entry from an open handle. A folder that can't be read is marked in its entry
 * and the walk goes on, so one failure doesn't hide the folders above it. Owners and access
 * entries carry SIDs as strings, the same form in which OwnAccount gives the process's user.
 */
#include "parent_rights_win32.h"

#include "platform/win32/toolkit/handles.h"
#include "platform/win32/toolkit/wide_text.h"
#include "platform/win32/toolkit/windows_api.h"

#include <aclapi.h>
#include <sddl.h>

namespace hoplark::setup {
namespace {

using platform::win32::Narrow;
using platform::win32::UniqueHandle;
using platform::win32::UniqueLocalMemory;

// Gives an empty string for a null SID or a failed conversion. The system allocates the text, so
// it is copied by Narrow before `owned` goes out of scope.
std::string SidText(PSID sid) {
  wchar_t* text = nullptr;
  if (!sid || !ConvertSidToStringSidW(sid, &text)) return {};
  const UniqueLocalMemory owned(text);
  return Narrow(text);
}

// "C:\" or "\\server\share\": the part no parent lies above.
size_t RootLength(const std::wstring& path) {
  // For \\server\share\x the searches stop at 8 and 14, which gives 15, the final backslash
  // included.
  if (path.rfind(LR"(\\)", 0) == 0) {
    size_t end = path.find(L'\\', 2);
    if (end != std::wstring::npos) end = path.find(L'\\', end + 1);
    return end == std::wstring::npos ? path.size() : end + 1;
  }
  return path.size() >= 3 && path[1] == L':' ? 3 : 0;
}

void ReadSecurity(const std::wstring& path, ParentFolder& folder) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    // Only a "not found" error proves absence, which counts as a readable answer; after another
    // error the folder is taken to exist, unreadable.
    folder.exists = !(error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND);
    folder.readable = !folder.exists;
    return;
  }
  HANDLE opened = CreateFileW(path.c_str(), READ_CONTROL | FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  const UniqueHandle handle(opened == INVALID_HANDLE_VALUE ? nullptr : opened);
  BY_HANDLE_FILE_INFORMATION information{};
  if (!handle || !GetFileInformationByHandle(handle.get(), &information)) {
    folder.readable = false;
    return;
  }
  // The path's attributes as well: Wine follows a symbolic link even where
  // the handle was opened not to, and shows the link only there.
  folder.reparsePoint = ((information.dwFileAttributes | attributes) & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  PSID owner = nullptr;
  PACL acl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetSecurityInfo(handle.get(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner,
                      nullptr, &acl, nullptr, &descriptor) != ERROR_SUCCESS) {
    folder.readable = false;
    return;
  }
  // `owner` and `acl` point into this one block, so it must live until the last entry is copied.
  const UniqueLocalMemory owned(descriptor);
  folder.owner = SidText(owner);
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  GetSecurityDescriptorControl(descriptor, &control, &revision);
  folder.protectedList = (control & SE_DACL_PROTECTED) != 0;
  // An empty list is a different case: it grants nothing, and the loop below then adds no entry.
  if (!acl) {  // no access list at all: everyone may do everything
    folder.entries.push_back({true, 0, 0x10000000, "S-1-1-0"});
    return;
  }
  for (DWORD index = 0; index < acl->AceCount; ++index) {
    void* ace = nullptr;
    // Entries already added stay after a failure here, so `readable` must be checked before the
    // list is relied on.
    if (!GetAce(acl, index, &ace)) {
      folder.readable = false;
      return;
    }
    const auto* header = static_cast<ACE_HEADER*>(ace);
    // The plain and the callback entries share one layout: header, mask, SID.
    const bool allow = header->AceType == ACCESS_ALLOWED_ACE_TYPE || header->AceType == ACCESS_ALLOWED_CALLBACK_ACE_TYPE;
    const bool deny = header->AceType == ACCESS_DENIED_ACE_TYPE || header->AceType == ACCESS_DENIED_CALLBACK_ACE_TYPE;
    if (!allow && !deny) {
      folder.readable = false;  // an entry of a kind not judged here
      return;
    }
    const auto* entry = static_cast<ACCESS_ALLOWED_ACE*>(ace);
    folder.entries.push_back({allow, header->AceFlags, entry->Mask, SidText(const_cast<DWORD*>(&entry->SidStart))});
  }
}

}  // namespace

// Nearest parent first, without the folder itself: C:\A\B gives C:\A, then C:\.
std::vector<ParentFolder> ReadParents(const std::wstring& folder) {
  std::vector<ParentFolder> parents;
  std::wstring path = folder;
  while (!path.empty() && path.back() == L'\\') path.pop_back();
  const size_t root = RootLength(path + L"\\");
  while (path.size() > root) {
    const size_t cut = path.find_last_of(L'\\');
    if (cut == std::wstring::npos || cut + 1 < root) break;
    // The root keeps its backslash, because a bare "C:" means the drive's current directory.
    path = cut + 1 == root ? path.substr(0, root) : path.substr(0, cut);
    ParentFolder parent;
    parent.path = Narrow(path);
    ReadSecurity(path, parent);
    parents.push_back(parent);
    if (path.size() <= root) break;
  }
  return parents;
}

std::string OwnAccount() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
  const UniqueHandle owned(token);
  DWORD size = 0;
  // This call is meant to fail: it only reports the size needed.
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<unsigned char> buffer(size);
  if (size == 0 || !GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) return {};
  // The SID lies inside `buffer`, so it is turned into text before returning.
  return SidText(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid);
}

}  // namespace hoplark::setup
