#include "immutable_file.h"

#include <windows.h>

#include "support/text.h"
#include "support/wait.h"

namespace hoplark::faults {
namespace {

// Wine's own export: the Linux path of a Windows path.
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

// Wine gives back no handle of a Linux program to wait on: the caller
// watches for the effect.
void StartChattr(const std::string& flag, const std::string& linuxPath) {
  std::wstring commandLine = L"chattr " + e2e::Widen(flag) + L" \"" + e2e::Widen(linuxPath) + L"\"";
  STARTUPINFOW startup{sizeof startup};
  PROCESS_INFORMATION created{};
  if (CreateProcessW(L"Z:\\usr\\bin\\chattr", commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                     &startup, &created)) {
    CloseHandle(created.hThread);
    CloseHandle(created.hProcess);
  }
}

bool CanWrite(const std::filesystem::path& file) {
  const HANDLE opened = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (opened == INVALID_HANDLE_VALUE) return false;
  CloseHandle(opened);
  return true;
}

}  // namespace

ImmutableFile::ImmutableFile(std::filesystem::path file) : file_(std::move(file)), linuxPath_(LinuxPathOf(file_)) {
  if (linuxPath_.empty()) return;
  StartChattr("+i", linuxPath_);
  made_ = e2e::WaitUntil([&] { return !CanWrite(file_); }, std::chrono::seconds(10));
}

ImmutableFile::~ImmutableFile() {
  if (linuxPath_.empty()) return;
  StartChattr("-i", linuxPath_);
  e2e::WaitUntil([&] { return CanWrite(file_); }, std::chrono::seconds(10));
}

}  // namespace hoplark::faults
