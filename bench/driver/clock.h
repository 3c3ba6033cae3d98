#pragma once

// The clock that the driver and the stub browser share: the performance
// counter, which is system-wide.
#include <windows.h>

namespace hoplark::bench {

inline LONGLONG Now() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

inline double Milliseconds(LONGLONG from, LONGLONG to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(to - from) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

}  // namespace hoplark::bench
