/*
 * Turns text files under /proc, opened with Win32 calls, into figures by splitting them into lines
 * and fields. FindLinuxProcess gives the id that the other functions take. Nothing is kept between
 * calls: counters run from the start of the process, so a caller subtracts two readings to get the
 * cost of a period. A file that cannot be opened reads as empty text, which ends as zeros, an
 * empty list or, for CPU time, -1.
 */
#include "linux_process.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cwctype>
#include <sstream>
#include <string>
#include <vector>

namespace hoplark::bench {
namespace {

std::wstring ProcFolder(int linuxId) { return L"Z:\\proc\\" + std::to_wstring(linuxId) + L"\\"; }

// /proc files report no size: read until the end.
std::string ReadWhole(const std::wstring& file) {
  const HANDLE handle =
      CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return {};
  std::string content;
  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(handle, buffer, sizeof buffer, &read, nullptr) && read > 0) content.append(buffer, read);
  CloseHandle(handle);
  return content;
}

// Keeps only names made of digits: process ids in /proc, thread ids in a task folder. That also
// drops "." and "..".
std::vector<std::wstring> NumberedEntries(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW((folder + L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = found.cFileName;
    if (!name.empty() && std::all_of(name.begin(), name.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; })) {
      names.push_back(name);
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

std::string Lower(std::string text) {
  for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string Narrow(const std::wstring& wide) {
  std::string narrow;
  for (const wchar_t c : wide) narrow += static_cast<char>(c < 128 ? c : '?');
  return narrow;
}

// The number after `key` at the start of a line ("key:   123 kB").
std::uint64_t FieldOf(const std::string& content, const std::string& key) {
  std::istringstream lines(content);
  for (std::string line; std::getline(lines, line);) {
    // The key must stand at position 0, because "voluntary_ctxt_switches:" also occurs inside
    // "nonvoluntary_ctxt_switches:". strtoull skips the blanks and stops at the unit, so "Rss:
    // 123 kB" gives 123. A key that is not found gives 0.
    if (line.rfind(key, 0) == 0) return std::strtoull(line.c_str() + key.size(), nullptr, 10);
  }
  return 0;
}

std::string OwnPrefix() {
  wchar_t prefix[1024] = {};
  GetEnvironmentVariableW(L"WINEPREFIX", prefix, 1024);
  return Narrow(prefix);
}

}  // namespace

std::optional<int> FindLinuxProcess(const std::wstring& programFileName) {
  const std::string program = Lower(Narrow(programFileName));
  const std::string prefix = "WINEPREFIX=" + OwnPrefix();
  for (const auto& id : NumberedEntries(L"Z:\\proc\\")) {
    std::string commandLine = Lower(ReadWhole(ProcFolder(std::stoi(id)) + L"cmdline"));
    std::replace(commandLine.begin(), commandLine.end(), '\0', ' ');
    if (commandLine.find(program) == std::string::npos) continue;
    std::string environment = ReadWhole(ProcFolder(std::stoi(id)) + L"environ");
    std::replace(environment.begin(), environment.end(), '\0', '\n');
    // Entries in environ end in NUL, turned into newlines above. The newlines around both sides
    // force a match on a whole entry: a prefix /tmp/a must not match WINEPREFIX=/tmp/ab.
    if (("\n" + environment + "\n").find("\n" + prefix + "\n") == std::string::npos) continue;
    return std::stoi(id);
  }
  return std::nullopt;
}

ContextSwitches LinuxContextSwitches(int linuxId) {
  ContextSwitches total{0, 0};
  const std::wstring tasks = ProcFolder(linuxId) + L"task\\";
  // The status file counts switches for a single thread, hence the walk over the task folder. A
  // thread that ends before its file is read adds 0.
  for (const auto& thread : NumberedEntries(tasks)) {
    const std::string status = ReadWhole(tasks + thread + L"\\status");
    total.voluntary += FieldOf(status, "voluntary_ctxt_switches:");
    total.involuntary += FieldOf(status, "nonvoluntary_ctxt_switches:");
  }
  return total;
}

double LinuxCpuMilliseconds(int linuxId) {
  // After the command name in brackets: fields 3 on; utime and stime are 14 and 15.
  const std::string stat = ReadWhole(ProcFolder(linuxId) + L"stat");
  // The last bracket is sought because the command name may itself contain spaces and brackets.
  const auto close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(stat.substr(close + 2));
  std::vector<std::string> values;
  for (std::string value; fields >> value;) values.push_back(value);
  if (values.size() < 13) return -1;
  // values[0] is field 3, so field 14 is at index 11 and field 15 at 12. With 7 and 3 ticks the
  // result is 100 ms; steps are 10 ms.
  const double ticks = std::strtod(values[11].c_str(), nullptr) + std::strtod(values[12].c_str(), nullptr);
  return ticks * 10.0;  // USER_HZ is 100 on Linux
}

LinuxMemory LinuxMemoryOf(int linuxId) {
  const std::string rollup = ReadWhole(ProcFolder(linuxId) + L"smaps_rollup");
  return {FieldOf(rollup, "Rss:"), FieldOf(rollup, "Anonymous:"),
          FieldOf(rollup, "Private_Clean:") + FieldOf(rollup, "Private_Dirty:")};
}

std::vector<std::pair<std::string, std::uint64_t>> LinuxAnonymousByFile(int linuxId) {
  std::vector<std::pair<std::string, std::uint64_t>> totals;
  std::istringstream lines(ReadWhole(ProcFolder(linuxId) + L"smaps"));
  std::string file = "(none)";
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string range, permissions, offset, device, inode, path;
    fields >> range >> permissions >> offset >> device >> inode;
    // A mapping's first line starts with an address range, such as "7f00-7f10", and has at least
    // five fields. The detail lines below it start with a name and a colon, and count towards the
    // file last seen.
    if (range.find('-') != std::string::npos && range.find(':') == std::string::npos && !inode.empty()) {
      std::getline(fields >> std::ws, path);
      // "/a/b/user32.dll" becomes "user32.dll"; names in brackets such as "[heap]" become
      // "(none)".
      file = path.empty() || path[0] == '[' ? "(none)" : path.substr(path.find_last_of('/') + 1);
      continue;
    }
    if (line.rfind("Anonymous:", 0) != 0) continue;
    const std::uint64_t kib = std::strtoull(line.c_str() + 10, nullptr, 10);
    // A file usually has several mappings, so they are summed under one name, in order of first
    // appearance.
    auto entry = std::find_if(totals.begin(), totals.end(), [&](const auto& total) { return total.first == file; });
    if (entry == totals.end()) {
      totals.emplace_back(file, kib);
    } else {
      entry->second += kib;
    }
  }
  return totals;
}

}  // namespace hoplark::bench
