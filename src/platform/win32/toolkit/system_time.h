#pragma once

#include "platform/civil_time.h"
#include "platform/win32/toolkit/windows_api.h"

namespace hoplark::platform::win32 {

// The system's broken-down times and the program's, both ways; the
// milliseconds and the day of the week are dropped on the way in.
LocalDateTime LocalDateTimeFrom(const SYSTEMTIME& time);
SYSTEMTIME SystemTimeFrom(const CivilDate& date);

}  // namespace hoplark::platform::win32
