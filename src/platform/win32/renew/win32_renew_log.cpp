#include "platform/win32/renew/win32_renew_log.h"

#include <cwctype>

#include "platform/win32/toolkit/handles.h"
#include "platform/win32/toolkit/system_time.h"
#include "renew/log_line.h"

#include <shlobj.h>  // after windows.h

namespace hoplark::platform::win32 {

namespace {

std::wstring LocalAppDataLog() {
  PWSTR folder = nullptr;
  const HRESULT result = SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_DONT_VERIFY, nullptr, &folder);
  const std::unique_ptr<wchar_t, CoTaskMemFreer> owned(folder);
  if (FAILED(result) || !folder) return {};
  const std::wstring hoplark = std::wstring(folder) + L"\\Hoplark";
  CreateDirectoryW(hoplark.c_str(), nullptr);
  return hoplark + L"\\k-renew.log";
}

bool SamePath(std::wstring a, std::wstring b) {
  for (auto* text : {&a, &b}) {
    if (text->starts_with(L"\\\\?\\")) text->erase(0, 4);
    for (wchar_t& c : *text) c = static_cast<wchar_t>(std::towlower(c));
  }
  return a == b;
}

// The log opened for appending, or nothing when it is not the plain file of
// that path: a link (or a folder on the way that leads elsewhere) or a file
// with a second name would have an elevated updater write into someone
// else's file.
UniqueHandle OpenPlainFile(const std::wstring& path) {
  UniqueHandle file(CreateFileW(path.c_str(), FILE_APPEND_DATA | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                                FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!file || file.get() == INVALID_HANDLE_VALUE) return {};
  BY_HANDLE_FILE_INFORMATION information{};
  if (!GetFileInformationByHandle(file.get(), &information) ||
      (information.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) ||
      information.nNumberOfLinks != 1) {
    return {};
  }
  wchar_t finalPath[MAX_PATH * 2] = {};
  const DWORD length = GetFinalPathNameByHandleW(file.get(), finalPath, MAX_PATH * 2, FILE_NAME_NORMALIZED);
  if (length == 0 || length >= MAX_PATH * 2 || !SamePath(finalPath, path)) return {};
  return file;
}

std::uint64_t SizeOf(HANDLE file) {
  LARGE_INTEGER size{};
  return GetFileSizeEx(file, &size) ? static_cast<std::uint64_t>(size.QuadPart) : 0;
}

}  // namespace

Win32RenewLog::Win32RenewLog() : file_(LocalAppDataLog()) {}

Win32RenewLog::Win32RenewLog(std::wstring file) : file_(std::move(file)) {}

void Win32RenewLog::write(std::string_view line) {
  if (file_.empty()) return;
  SYSTEMTIME now{};
  GetSystemTime(&now);
  const std::string text = renew::LogLine(LocalDateTimeFrom(now), line);
  const std::lock_guard lock(writing_);
  append(text);
}

bool Win32RenewLog::append(const std::string& line) {
  UniqueHandle file = OpenPlainFile(file_);
  if (!file) return false;
  if (renew::LogNeedsRollover(SizeOf(file.get()), line.size())) {
    file.reset();
    const std::wstring older = file_.substr(0, file_.size() - 4) + L".old.log";
    MoveFileExW(file_.c_str(), older.c_str(), MOVEFILE_REPLACE_EXISTING);
    file = OpenPlainFile(file_);
    if (!file) return false;
  }
  DWORD written = 0;
  return WriteFile(file.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr) &&
         written == line.size();
}

}  // namespace hoplark::platform::win32
