#include "support/linux_attributes.h"

#include <windows.h>

#include "support/text.h"

namespace hoplark::e2e {

std::string LinuxPathOf(const std::filesystem::path& path) {
  using UnixFileName = char*(CDECL*)(const wchar_t*);
  const auto unixFileName = reinterpret_cast<UnixFileName>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (!unixFileName) return {};
  char* name = unixFileName(path.c_str());  // in memory of the process heap
  if (!name) return {};
  std::string linuxPath = name;
  HeapFree(GetProcessHeap(), 0, name);
  return linuxPath;
}

void StartLinuxProgram(const wchar_t* program, std::wstring commandLine) {
  STARTUPINFOW startup{sizeof startup};
  PROCESS_INFORMATION created{};
  // Wine starts a Linux program with no Windows process behind it: it gives
  // no process handle and leaves the rest of the structure undefined (its
  // "thread handle" was measured to be stack garbage). Closing that would
  // close whatever handle of ours has the same value, so only a real
  // process's handles are closed.
  if (CreateProcessW(program, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &created) &&
      created.hProcess) {
    CloseHandle(created.hThread);
    CloseHandle(created.hProcess);
  }
}

void StartSetImmutable(const std::string& linuxPath, bool immutable) {
  StartLinuxProgram(L"Z:\\usr\\bin\\chattr",
                    std::wstring(L"chattr ") + (immutable ? L"+i" : L"-i") + L" \"" + Widen(linuxPath) + L"\"");
}

}  // namespace hoplark::e2e
