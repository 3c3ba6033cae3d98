#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

// What a process holds of the system: handles, GDI and USER objects, its
// windows and its private memory.
namespace hoplark::faults {

struct ProcessUsage {
  DWORD handles = 0;          // GetProcessHandleCount; Wine 8.0 answers 0 for another process
  DWORD systemHandles = 0;    // the process's entries in the system's handle table
  DWORD gdiObjects = 0;   // GetGuiResources: Wine 8.0 answers 0 (not implemented)
  DWORD userObjects = 0;  // likewise
  std::size_t windows = 0;  // top-level, child and message-only windows
  std::size_t privateBytes = 0;     // PrivateUsage; Wine 8.0 answers 0 for another process
  std::size_t workingSetBytes = 0;  // WorkingSetSize, which Wine reads from Linux
  std::size_t pagefileBytes = 0;
  std::string unanswered;  // the calls that failed, with their error numbers
};

// `process` needs query and read rights (the handle from the start has them).
ProcessUsage MeasureUsage(HANDLE process, DWORD processId);

// What Wine gives where the Windows figure is missing: the handle count
// from the system's handle table, the private memory as the pagefile usage
// (the commit charge that PrivateUsage also counts on Windows).
std::size_t HandleFigure(const ProcessUsage& usage);
std::size_t PrivateMemoryFigure(const ProcessUsage& usage);
// What PrivateMemoryFigure measured, named for the table.
std::string PrivateMemoryFigureName(const ProcessUsage& usage);
std::string Describe(const ProcessUsage& usage);

}  // namespace hoplark::faults
