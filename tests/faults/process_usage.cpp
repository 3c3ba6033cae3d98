#include "process_usage.h"

#include <psapi.h>
#include <winternl.h>

#include <vector>

namespace hoplark::faults {
namespace {

struct WindowCount {
  DWORD processId;
  std::size_t count = 0;
};

BOOL CALLBACK CountChild(HWND window, LPARAM parameter) {
  auto& counting = *reinterpret_cast<WindowCount*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == counting.processId) ++counting.count;
  return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND window, LPARAM parameter) {
  auto& counting = *reinterpret_cast<WindowCount*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != counting.processId) return TRUE;
  ++counting.count;
  EnumChildWindows(window, &CountChild, parameter);
  return TRUE;
}

std::size_t WindowsOfProcess(DWORD processId) {
  WindowCount counting{processId};
  EnumWindows(&CountTopLevel, reinterpret_cast<LPARAM>(&counting));
  // Message-only windows (the clipboard's owner) are not top-level windows.
  for (HWND window = FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); window;
       window = FindWindowExW(HWND_MESSAGE, window, nullptr, nullptr)) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == processId) ++counting.count;
  }
  return counting.count;
}

// The system's handle table (information class 16), as ntdll gives it.
struct HandleEntry {
  ULONG ownerProcessId;
  UCHAR objectType;
  UCHAR flags;
  USHORT handle;
  PVOID object;
  ACCESS_MASK access;
};
struct HandleTable {
  ULONG count;
  HandleEntry entries[1];
};

DWORD SystemHandlesOf(DWORD processId) {
  using Query = LONG(NTAPI*)(ULONG, PVOID, ULONG, PULONG);
  const auto query = reinterpret_cast<Query>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation")));
  if (!query) return 0;
  constexpr ULONG kSystemHandleInformation = 16;
  for (ULONG size = 1 << 20; size <= (1u << 28); size *= 2) {
    std::vector<char> buffer(size);
    ULONG needed = 0;
    const LONG status = query(kSystemHandleInformation, buffer.data(), size, &needed);
    if (status == static_cast<LONG>(0xC0000004)) continue;  // STATUS_INFO_LENGTH_MISMATCH
    if (status != 0) return 0;
    const auto& table = *reinterpret_cast<const HandleTable*>(buffer.data());
    DWORD count = 0;
    for (ULONG i = 0; i < table.count; ++i) count += table.entries[i].ownerProcessId == processId ? 1 : 0;
    return count;
  }
  return 0;
}

}  // namespace

ProcessUsage MeasureUsage(HANDLE process, DWORD processId) {
  ProcessUsage usage;
  const auto failed = [&](const char* call) {
    usage.unanswered += std::string(usage.unanswered.empty() ? "" : ", ") + call + " error " +
                        std::to_string(GetLastError());
  };
  if (!GetProcessHandleCount(process, &usage.handles)) failed("GetProcessHandleCount");
  usage.gdiObjects = GetGuiResources(process, GR_GDIOBJECTS);
  usage.userObjects = GetGuiResources(process, GR_USEROBJECTS);
  PROCESS_MEMORY_COUNTERS_EX memory{};
  memory.cb = sizeof memory;
  if (GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory)) {
    usage.privateBytes = memory.PrivateUsage;
    usage.workingSetBytes = memory.WorkingSetSize;
    usage.pagefileBytes = memory.PagefileUsage;
  } else {
    failed("GetProcessMemoryInfo");
  }
  usage.windows = WindowsOfProcess(processId);
  usage.systemHandles = SystemHandlesOf(processId);
  return usage;
}

std::size_t HandleFigure(const ProcessUsage& usage) {
  return usage.handles != 0 ? usage.handles : usage.systemHandles;
}

std::size_t PrivateMemoryFigure(const ProcessUsage& usage) {
  return usage.privateBytes != 0 ? usage.privateBytes : usage.pagefileBytes;
}

std::string PrivateMemoryFigureName(const ProcessUsage& usage) {
  return usage.privateBytes != 0 ? "private bytes (PrivateUsage)" : "commit charge (PagefileUsage)";
}

std::string Describe(const ProcessUsage& usage) {
  return "handles " + std::to_string(usage.handles) + " (system table " + std::to_string(usage.systemHandles) +
         "), GDI " + std::to_string(usage.gdiObjects) + ", USER " +
         std::to_string(usage.userObjects) + ", windows " + std::to_string(usage.windows) + ", private " +
         std::to_string(usage.privateBytes / 1024) + " KiB, working set " +
         std::to_string(usage.workingSetBytes / 1024) + " KiB, commit charge (PagefileUsage) " + std::to_string(usage.pagefileBytes / 1024) +
         " KiB" +
         (usage.unanswered.empty() ? "" : " (failed: " + usage.unanswered + ")");
}

}  // namespace hoplark::faults
