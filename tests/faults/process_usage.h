#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

// What a process holds of the system: handles, GDI and USER objects, its
// windows and its private memory.
namespace hoplark::faults {

struct ProcessUsage {
  DWORD handles = 0;
  DWORD gdiObjects = 0;   // GetGuiResources: Wine 8.0 answers 0 (not implemented)
  DWORD userObjects = 0;  // likewise
  std::size_t windows = 0;  // top-level, child and message-only windows
  std::size_t privateBytes = 0;
};

ProcessUsage MeasureUsage(DWORD processId);
std::string Describe(const ProcessUsage& usage);

}  // namespace hoplark::faults
