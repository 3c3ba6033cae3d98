#include "support/unwritable_folder.h"

#include <windows.h>

#include <string>

#include "support/text.h"
#include "support/wait.h"

namespace hoplark::e2e {
namespace {

// Wine's own export: the Linux path of a Windows path, in memory of the
// process heap.
std::string LinuxPathOf(const std::filesystem::path& path) {
  using UnixFileName = char*(CDECL*)(const wchar_t*);
  const auto unixFileName = reinterpret_cast<UnixFileName>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (!unixFileName) return {};
  char* name = unixFileName(path.c_str());
  if (!name) return {};
  std::string linuxPath = name;
  HeapFree(GetProcessHeap(), 0, name);
  return linuxPath;
}

// Wine starts a Linux program given by its path on the Z: drive, but gives
// back no handle to wait on: the caller watches for the effect.
void StartChattr(const std::string& flag, const std::string& linuxPath) {
  const std::wstring program = L"Z:\\usr\\bin\\chattr";
  std::wstring commandLine = L"chattr " + Widen(flag) + L" \"" + Widen(linuxPath) + L"\"";
  STARTUPINFOW startup{sizeof startup};
  PROCESS_INFORMATION created{};
  if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                     &created)) {
    CloseHandle(created.hThread);
    CloseHandle(created.hProcess);
  }
}

bool CanMakeAFileIn(const std::filesystem::path& folder) {
  const std::filesystem::path probe = folder / L"writable.probe";
  const HANDLE file =
      CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

}  // namespace

UnwritableFolder::UnwritableFolder(std::filesystem::path folder)
    : folder_(std::move(folder)), linuxPath_(LinuxPathOf(folder_)) {
  if (linuxPath_.empty()) return;
  StartChattr("+i", linuxPath_);
  made_ = WaitUntil([&] { return !CanMakeAFileIn(folder_); }, std::chrono::seconds(5));
}

UnwritableFolder::~UnwritableFolder() {
  if (linuxPath_.empty()) return;
  StartChattr("-i", linuxPath_);
  WaitUntil([&] { return CanMakeAFileIn(folder_); }, std::chrono::seconds(5));
}

}  // namespace hoplark::e2e
