/*
 * Queries another process through its handle, each function on its own; a failed query gives -1,
 * zeros or an empty list.
 */
#include "process_figures.h"

#include <psapi.h>

#include <cwctype>

namespace hoplark::bench {
namespace {

std::uint64_t Ticks(const FILETIME& time) {
  // The cast comes before the shift, since shifting a 32-bit value by 32 is undefined. High 1 and
  // low 5 give 4294967301.
  return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

}  // namespace

double CpuMilliseconds(HANDLE process) {
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return -1;
  return static_cast<double>(Ticks(kernel) + Ticks(user)) / 10000.0;  // 100 ns ticks
}

MemoryFigures Memory(HANDLE process) {
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof counters;
  // PrivateUsage exists only in the extended structure, so its size is passed along with the cast
  // pointer.
  if (!GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters)) {
    return {0, 0};
  }
  return {counters.WorkingSetSize, counters.PrivateUsage};
}

std::vector<std::wstring> LoadedModules(HANDLE process) {
  HMODULE modules[512];
  DWORD bytes = 0;
  std::vector<std::wstring> names;
  if (!EnumProcessModulesEx(process, modules, sizeof modules, &bytes, LIST_MODULES_ALL)) return names;
  const DWORD count = bytes / sizeof(HMODULE);
  // The byte count covers all modules, even those that did not fit: with 600 loaded, only the
  // first 512 handles are valid here.
  for (DWORD i = 0; i < count && i < 512; ++i) {
    wchar_t name[MAX_PATH] = {};
    if (!GetModuleBaseNameW(process, modules[i], name, MAX_PATH)) continue;
    std::wstring lower(name);
    for (auto& c : lower) c = static_cast<wchar_t>(std::towlower(c));
    names.push_back(lower);
  }
  return names;
}

}  // namespace hoplark::bench
