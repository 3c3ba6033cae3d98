#pragma once

#include <windows.h>

#include <optional>

#include "stub/browser_start.h"

namespace hoplark::bench {

// Owns the memory and the event through which the stub browser reports each
// of its starts (the stub only opens them).
class BrowserWatch {
 public:
  BrowserWatch();
  ~BrowserWatch();
  BrowserWatch(const BrowserWatch&) = delete;
  BrowserWatch& operator=(const BrowserWatch&) = delete;

  bool ready() const { return start_ != nullptr && started_ != nullptr; }
  // Forgets a start not yet waited for.
  void reset();
  // The next start, within `limitMs`; nothing when none came.
  std::optional<BrowserStart> waitForStart(DWORD limitMs);
  // Waits until that start's process has ended (it may have already).
  static void waitForEnd(const BrowserStart& start);

 private:
  HANDLE mapping_ = nullptr;
  HANDLE started_ = nullptr;
  BrowserStart* start_ = nullptr;
};

}  // namespace hoplark::bench
