#pragma once

#include "platform/failure.h"

namespace hoplark::platform::win32 {

// The calling thread's last error (GetLastError) with the system's text for
// it, without the line break the system puts at its end.
Failure LastFailure();

}  // namespace hoplark::platform::win32
