#include "platform/win32/renew/win32_renew_log.h"

#include "platform/win32/toolkit/handles.h"
#include "platform/win32/toolkit/held_folder.h"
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

// FILE_SHARE_READ only: one writer at a time; DELETE is not asked for, so
// the rotation renames by name inside the held folder after the close.
constexpr DWORD kLogAccess = FILE_APPEND_DATA | FILE_READ_ATTRIBUTES | SYNCHRONIZE;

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
  // The folder is held, and checked by its handle, for the whole write: a
  // check and then a write or a rename by path would let the user's
  // unelevated programs swap the folder for a junction in between and have
  // an elevated updater create, write or move a file elsewhere. The file is
  // created only inside the checked folder, and refused when a link or a
  // second name.
  const auto [folder, name] = SplitFilePath(file_);
  const HeldFolder held(folder);
  UniqueHandle file = held.openFile(name, kLogAccess, FILE_SHARE_READ, OPEN_ALWAYS);
  if (!file) return false;
  if (renew::LogNeedsRollover(SizeOf(file.get()), line.size())) {
    file.reset();
    held.renameFile(name, name.substr(0, name.size() - 4) + L".old.log");
    file = held.openFile(name, kLogAccess, FILE_SHARE_READ, OPEN_ALWAYS);
    if (!file) return false;
  }
  DWORD written = 0;
  return WriteFile(file.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr) &&
         written == line.size();
}

}  // namespace hoplark::platform::win32
