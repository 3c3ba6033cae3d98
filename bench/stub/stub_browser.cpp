// The benchmark's stand-in for the default browser, after the end-to-end
// tests' stub: instead of a log file it leaves the moment it started and its
// command line in memory that the driver shares, and signals the driver.
#include "browser_start.h"

int wmain() {
  using namespace hoplark::bench;
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  const HANDLE mapping = OpenFileMappingW(FILE_MAP_WRITE, FALSE, kBrowserStartName);
  const HANDLE started = OpenEventW(EVENT_MODIFY_STATE, FALSE, kBrowserStartedEventName);
  if (!mapping || !started) return 1;
  auto* start = static_cast<BrowserStart*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, sizeof(BrowserStart)));
  if (!start) return 1;
  start->startedAt = now.QuadPart;
  start->processId = GetCurrentProcessId();
  lstrcpynW(start->commandLine, GetCommandLineW(), ARRAYSIZE(start->commandLine));
  UnmapViewOfFile(start);
  SetEvent(started);
  CloseHandle(started);
  CloseHandle(mapping);
  return 0;
}
