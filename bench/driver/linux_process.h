#pragma once

// What Linux says about the process that Wine runs a Windows program in,
// read from /proc through Wine's Z: drive (the root of the Linux file
// system). Wine gives no way to ask for a process's Linux id, so it is found
// by its command line (Wine shows the Windows path of the program there) and
// by the prefix in its environment (other prefixes may run the same program).
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hoplark::bench {

std::optional<int> FindLinuxProcess(const std::wstring& programFileName);

struct ContextSwitches {
  std::uint64_t voluntary;
  std::uint64_t involuntary;
};
// Summed over every thread of the process.
ContextSwitches LinuxContextSwitches(int linuxId);
// User plus system time from /proc/<id>/stat, in milliseconds.
double LinuxCpuMilliseconds(int linuxId);

struct LinuxMemory {
  std::uint64_t residentKiB;
  std::uint64_t anonymousKiB;
  std::uint64_t privateKiB;  // resident pages no other process maps
};
// From /proc/<id>/smaps_rollup.
LinuxMemory LinuxMemoryOf(int linuxId);

// Anonymous memory per mapped file (by file name; "(none)" for memory that
// maps no file, such as the heaps), from /proc/<id>/smaps: what each DLL's
// copy-on-write pages (relocations, written data) cost.
std::vector<std::pair<std::string, std::uint64_t>> LinuxAnonymousByFile(int linuxId);

}  // namespace hoplark::bench
