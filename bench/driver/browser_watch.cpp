/*
 * Creates the named memory and event that the stub browser opens, for a driver that calls reset
 * before a press, then waitForStart, then waitForEnd.
 */
#include "browser_watch.h"

namespace hoplark::bench {

BrowserWatch::BrowserWatch()
    : mapping_(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(BrowserStart),
                                  kBrowserStartName)),
      started_(CreateEventW(nullptr, FALSE, FALSE, kBrowserStartedEventName)) {
  if (mapping_) start_ = static_cast<BrowserStart*>(MapViewOfFile(mapping_, FILE_MAP_WRITE, 0, 0, sizeof(BrowserStart)));
}

BrowserWatch::~BrowserWatch() {
  if (start_) UnmapViewOfFile(start_);
  if (started_) CloseHandle(started_);
  if (mapping_) CloseHandle(mapping_);
}

void BrowserWatch::reset() { ResetEvent(started_); }

std::optional<BrowserStart> BrowserWatch::waitForStart(DWORD limitMs) {
  // The event resets itself when a wait succeeds, so one signal yields one start. The stub signals
  // only after filling the memory, so the copy is complete.
  if (WaitForSingleObject(started_, limitMs) != WAIT_OBJECT_0) return std::nullopt;
  return *start_;
}

void BrowserWatch::waitForEnd(const BrowserStart& start) {
  const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, start.processId);
  if (!process) return;
  WaitForSingleObject(process, 15000);
  CloseHandle(process);
}

}  // namespace hoplark::bench
