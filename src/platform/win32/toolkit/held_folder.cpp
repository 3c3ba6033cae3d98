#include "platform/win32/toolkit/held_folder.h"

#include <vector>

namespace hoplark::platform::win32 {
namespace {

// Larger settings are no settings of ours; GetPrivateProfileStringW reads
// the whole file, so the cap only bounds memory.
constexpr LONGLONG kLargestFile = 64LL << 20;

std::wstring WithoutTrailingBackslash(std::wstring path) {
  while (path.size() > 1 && path.back() == L'\\') path.pop_back();
  return path;
}

std::wstring FullPath(const std::wstring& path) {
  const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return path;
  std::wstring full(size, L'\0');
  const DWORD length = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
  if (length == 0 || length >= size) return path;
  full.resize(length);
  return full;
}

// The handle's path as the file system names it ("\\?\C:\ProgramData\..."),
// every link on the way resolved; empty when it cannot be read.
std::wstring FinalPath(HANDLE handle) {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length = GetFinalPathNameByHandleW(handle, buffer.data(), static_cast<DWORD>(buffer.size()),
                                                   FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0) return {};
    if (length < buffer.size()) return WithoutTrailingBackslash({buffer.data(), length});
    buffer.resize(length + 1);
  }
}

bool SameText(const std::wstring& a, const std::wstring& b) {
  return !a.empty() && CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                            static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// Attributes read by path for what is held: the held object cannot be
// renamed or replaced, so the path still names it. Under Wine this is what
// shows a Linux symbolic link as a reparse point: its handle shows the
// link's target.
bool PathShows(const std::wstring& path, DWORD notWanted) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & notWanted);
}

std::optional<std::string> ReadAll(HANDLE file) {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file, &size)) return std::nullopt;
  if (size.QuadPart > kLargestFile) {
    SetLastError(ERROR_FILE_TOO_LARGE);
    return std::nullopt;
  }
  std::string content(static_cast<std::size_t>(size.QuadPart), '\0');
  std::size_t done = 0;
  while (done < content.size()) {
    DWORD read = 0;
    if (!ReadFile(file, content.data() + done, static_cast<DWORD>(content.size() - done), &read, nullptr)) {
      return std::nullopt;
    }
    if (read == 0) break;  // shorter than its size said: what is there
    done += read;
  }
  content.resize(done);
  return content;
}

}  // namespace

FolderAndName SplitFilePath(const std::wstring& path) {
  const auto slash = path.find_last_of(L'\\');
  if (slash == std::wstring::npos) return {L"", path};
  return {path.substr(0, slash), path.substr(slash + 1)};
}

HeldFolder::HeldFolder(const std::wstring& folder) {
  const std::wstring path = WithoutTrailingBackslash(FullPath(folder));
  auto [parent, name] = SplitFilePath(path);
  if (parent.size() == 2 && parent[1] == L':') parent += L'\\';  // a drive's root
  // The parent (ProgramData, which only administrators change, or the
  // user's own local application data) is opened as any path is, links
  // followed: it tells where the folder should be.
  const UniqueHandle parentHandle(CreateFileW(parent.c_str(), FILE_READ_ATTRIBUTES,
                                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (parentHandle.get() == INVALID_HANDLE_VALUE) {
    error_ = ERROR_PATH_NOT_FOUND;
    return;
  }
  // FILE_LIST_DIRECTORY takes part in the sharing check, so that the missing
  // FILE_SHARE_DELETE denies every rename and deletion of the folder.
  UniqueHandle held(CreateFileW(path.c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (held.get() == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // A write by path into a missing folder says so.
    error_ = error == ERROR_FILE_NOT_FOUND ? ERROR_PATH_NOT_FOUND : error;
    return;
  }
  BY_HANDLE_FILE_INFORMATION information{};
  if (!GetFileInformationByHandle(held.get(), &information)) {
    error_ = GetLastError();
    return;
  }
  const std::wstring finalPath = FinalPath(held.get());
  const std::wstring parentFinal = FinalPath(parentHandle.get());
  const bool isPlainFolder = (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                             !(information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
                             !PathShows(path, FILE_ATTRIBUTE_REPARSE_POINT);
  if (!isPlainFolder || parentFinal.empty() || !SameText(finalPath, parentFinal + L"\\" + name)) {
    error_ = kRefusedPlaceError;
    return;
  }
  folder_ = std::move(held);
  finalPath_ = finalPath;
}

UniqueHandle HeldFolder::openFile(const std::wstring& name, DWORD access, DWORD share, DWORD disposition) const {
  if (!held()) {
    SetLastError(error_);
    return {};
  }
  const std::wstring path = finalPath_ + L"\\" + name;
  constexpr DWORD kLinkOrFolder = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
  UniqueHandle file(CreateFileW(path.c_str(), access, share, nullptr, disposition,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) {
    file.release();
    const DWORD error = GetLastError();
    // A folder of the file's name cannot be opened as a file: it is refused
    // as a link is, not reported as the system's "access denied".
    SetLastError(PathShows(path, kLinkOrFolder) ? kRefusedPlaceError : error);
    return {};
  }
  BY_HANDLE_FILE_INFORMATION information{};
  DWORD error = ERROR_SUCCESS;
  if (!GetFileInformationByHandle(file.get(), &information)) {
    error = GetLastError();
  } else if ((information.dwFileAttributes & kLinkOrFolder) || information.nNumberOfLinks != 1 ||
             PathShows(path, kLinkOrFolder) || !SameText(FinalPath(file.get()), path)) {
    // A second name (a hard link) may be anywhere the link's maker chose.
    error = kRefusedPlaceError;
  }
  if (error == ERROR_SUCCESS) return file;
  file.reset();
  SetLastError(error);
  return {};
}

bool HeldFolder::renameFile(const std::wstring& from, const std::wstring& to) const {
  if (!held()) {
    SetLastError(error_);
    return false;
  }
  return MoveFileExW((finalPath_ + L"\\" + from).c_str(), (finalPath_ + L"\\" + to).c_str(),
                     MOVEFILE_REPLACE_EXISTING);
}

namespace {

struct ReadOutcome {
  std::optional<std::string> content;
  DWORD error = ERROR_SUCCESS;
};

// Each returns the last error before its handles close, which could change it.
ReadOutcome ReadHeld(const std::wstring& path) {
  const auto [folder, name] = SplitFilePath(FullPath(path));
  const HeldFolder held(folder);
  // Readers let a writer in, and the writer lets readers in.
  const UniqueHandle file = held.openFile(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
  if (!file) return {std::nullopt, GetLastError()};
  auto content = ReadAll(file.get());
  if (!content) return {std::nullopt, GetLastError()};
  return {std::move(content), ERROR_SUCCESS};
}

DWORD RewriteHeld(const std::wstring& path, const std::function<bool(std::string& content)>& change) {
  const auto [folder, name] = SplitFilePath(FullPath(path));
  const HeldFolder held(folder);
  // No FILE_SHARE_WRITE: one writer at a time, so that no account's change
  // is lost between the read and the write.
  const UniqueHandle file = held.openFile(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, OPEN_ALWAYS);
  if (!file) return GetLastError();
  auto content = ReadAll(file.get());
  if (!content || !change(*content)) return GetLastError();
  LARGE_INTEGER start{};
  if (!SetFilePointerEx(file.get(), start, nullptr, FILE_BEGIN)) return GetLastError();
  std::size_t done = 0;
  while (done < content->size()) {
    DWORD written = 0;
    if (!WriteFile(file.get(), content->data() + done, static_cast<DWORD>(content->size() - done), &written,
                   nullptr)) {
      return GetLastError();
    }
    if (written == 0) return ERROR_WRITE_FAULT;
    done += written;
  }
  if (!SetEndOfFile(file.get())) return GetLastError();
  return ERROR_SUCCESS;
}

}  // namespace

std::optional<std::string> ReadFileInHeldFolder(const std::wstring& path) {
  auto outcome = ReadHeld(path);
  SetLastError(outcome.error);
  return std::move(outcome.content);
}

bool RewriteFileInHeldFolder(const std::wstring& path, const std::function<bool(std::string& content)>& change) {
  const DWORD error = RewriteHeld(path, change);
  SetLastError(error);
  return error == ERROR_SUCCESS;
}

}  // namespace hoplark::platform::win32
