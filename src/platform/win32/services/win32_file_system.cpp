#include "platform/win32/services/win32_file_system.h"

#include "platform/win32/toolkit/handles.h"
#include "platform/win32/services/shared_folder_security.h"
#include "platform/win32/toolkit/wide_text.h"

namespace hoplark::platform::win32 {
namespace {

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

bool Win32FileSystem::copyFile(std::string_view from, std::string_view to) {
  return CopyFileW(Widen(from).c_str(), Widen(to).c_str(), FALSE) != FALSE;
}

bool Win32FileSystem::deleteFile(std::string_view path) {
  return DeleteFileW(Widen(path).c_str()) != FALSE;
}

}  // namespace hoplark::platform::win32
