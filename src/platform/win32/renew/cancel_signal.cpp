#include "platform/win32/renew/cancel_signal.h"

namespace hoplark::platform::win32 {

CancelSignal::CancelSignal() : event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

void CancelSignal::cancel() {
  if (event_) SetEvent(event_.get());
}

bool CancelSignal::cancelled() const {
  return event_ && WaitForSingleObject(event_.get(), 0) == WAIT_OBJECT_0;
}

}  // namespace hoplark::platform::win32
