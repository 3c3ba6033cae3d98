#pragma once

// What Windows says about another process: its CPU time, its memory and the
// modules loaded into it.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace hoplark::bench {

// Kernel plus user time, in milliseconds.
double CpuMilliseconds(HANDLE process);

struct MemoryFigures {
  std::uint64_t workingSetBytes;
  std::uint64_t privateBytes;
};
MemoryFigures Memory(HANDLE process);

// The file names of the process's modules, in lower case, in load order.
std::vector<std::wstring> LoadedModules(HANDLE process);

}  // namespace hoplark::bench
