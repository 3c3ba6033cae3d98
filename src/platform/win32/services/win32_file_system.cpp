#include "platform/win32/services/win32_file_system.h"

#include "platform/win32/toolkit/handles.h"
#include "platform/win32/toolkit/held_folder.h"
#include "platform/win32/services/shared_folder_security.h"
#include "platform/win32/toolkit/wide_text.h"

namespace hoplark::platform::win32 {
namespace {

// A settings file of an earlier release is a few bytes.
constexpr LONGLONG kLargestCopy = 16LL << 20;

DWORD Attributes(std::string_view path) { return GetFileAttributesW(Widen(path).c_str()); }

}  // namespace

bool Win32FileSystem::folderExists(std::string_view path) {
  const DWORD attributes = Attributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// GetFileAttributesW answers for a link itself, not for where it leads.
PathKind Win32FileSystem::pathKind(std::string_view path) {
  const DWORD attributes = Attributes(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::Missing;
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return PathKind::Link;
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? PathKind::Folder : PathKind::File;
}

bool Win32FileSystem::fileExists(std::string_view path) {
  const DWORD attributes = Attributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win32FileSystem::normalFileExists(std::string_view path) {
  WIN32_FIND_DATAW found{};
  const UniqueFind search(FindFirstFileW(Widen(path).c_str(), &found));
  if (search.get() == INVALID_HANDLE_VALUE) return false;
  constexpr DWORD kNotNormal = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  return (found.dwFileAttributes & kNotNormal) == 0;
}

bool Win32FileSystem::createSharedFolder(std::string_view path) {
  SharedFolderSecurity security;
  return createDirectory_(Widen(path).c_str(), security.attributes()) != FALSE;
}

bool Win32FileSystem::anyFileMatches(std::string_view folder, std::string_view pattern) {
  WIN32_FIND_DATAW found{};
  const UniqueFind search(FindFirstFileW(Widen(std::string(folder) + std::string(pattern)).c_str(), &found));
  if (search.get() == INVALID_HANDLE_VALUE) return false;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return true;
  } while (FindNextFileW(search.get(), &found));
  return false;
}

// The only copy goes into the shared data folder: its bytes are written
// while that folder is held, never through a link.
bool Win32FileSystem::copyFile(std::string_view from, std::string_view to) {
  const UniqueHandle source(CreateFileW(Widen(from).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
  if (source.get() == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(source.get(), &size) || size.QuadPart > kLargestCopy) return false;
  std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
  DWORD read = 0;
  if (!bytes.empty() && (!ReadFile(source.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
                         read != bytes.size())) {
    return false;
  }
  return RewriteFileInHeldFolder(Widen(to), [&](std::string& content) {
    content = std::move(bytes);
    return true;
  });
}

bool Win32FileSystem::deleteFile(std::string_view path) {
  return DeleteFileW(Widen(path).c_str()) != FALSE;
}

}  // namespace hoplark::platform::win32
