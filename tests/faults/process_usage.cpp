#include "process_usage.h"

#include <psapi.h>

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

class ProcessHandle {
 public:
  explicit ProcessHandle(DWORD processId)
      : handle_(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId)) {}
  ~ProcessHandle() {
    if (handle_) CloseHandle(handle_);
  }
  ProcessHandle(const ProcessHandle&) = delete;
  ProcessHandle& operator=(const ProcessHandle&) = delete;
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

}  // namespace

ProcessUsage MeasureUsage(DWORD processId) {
  ProcessUsage usage;
  const ProcessHandle process(processId);
  if (!process.get()) return usage;
  GetProcessHandleCount(process.get(), &usage.handles);
  usage.gdiObjects = GetGuiResources(process.get(), GR_GDIOBJECTS);
  usage.userObjects = GetGuiResources(process.get(), GR_USEROBJECTS);
  PROCESS_MEMORY_COUNTERS_EX memory{};
  memory.cb = sizeof memory;
  if (GetProcessMemoryInfo(process.get(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory)) {
    usage.privateBytes = memory.PrivateUsage;
  }
  usage.windows = WindowsOfProcess(processId);
  return usage;
}

std::string Describe(const ProcessUsage& usage) {
  return "handles " + std::to_string(usage.handles) + ", GDI " + std::to_string(usage.gdiObjects) + ", USER " +
         std::to_string(usage.userObjects) + ", windows " + std::to_string(usage.windows) + ", private " +
         std::to_string(usage.privateBytes / 1024) + " KiB";
}

}  // namespace hoplark::faults
