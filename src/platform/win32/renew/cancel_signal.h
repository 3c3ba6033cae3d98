#pragma once

#include "platform/win32/toolkit/handles.h"
#include "platform/win32/toolkit/windows_api.h"

namespace hoplark::platform::win32 {

// The user's Cancel while the updater works on another thread: a
// manual-reset event, set once by cancel() from any thread and never reset,
// so that every wait of the transfer that follows ends at once too.
class CancelSignal {
 public:
  CancelSignal();
  CancelSignal(const CancelSignal&) = delete;
  CancelSignal& operator=(const CancelSignal&) = delete;

  void cancel();
  bool cancelled() const;
  // For waits that end on a cancel as well (WaitForMultipleObjects).
  HANDLE event() const { return event_.get(); }

 private:
  UniqueHandle event_;
};

}  // namespace hoplark::platform::win32
