#pragma once

// What the benchmark's stub browser tells the driver about each of its
// starts: the moment it began, on the clock that both processes share, and
// its process, so that the driver can wait for it to end.
#include <windows.h>

namespace hoplark::bench {

inline constexpr const wchar_t* kBrowserStartName = L"Local\\HoplarkBenchBrowserStart";
inline constexpr const wchar_t* kBrowserStartedEventName = L"Local\\HoplarkBenchBrowserStarted";

struct BrowserStart {
  LONGLONG startedAt;  // QueryPerformanceCounter at the stub's first step
  DWORD processId;
  wchar_t commandLine[1024];
};

}  // namespace hoplark::bench
