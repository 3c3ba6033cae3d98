#include "platform/win32/services/win32_clock.h"

#include "platform/win32/toolkit/system_time.h"

namespace hoplark::platform::win32 {

LocalDateTime Win32Clock::localNow() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return LocalDateTimeFrom(now);
}

CivilDate Win32Clock::utcToday() {
  SYSTEMTIME now{};
  GetSystemTime(&now);
  return LocalDateTimeFrom(now).date;
}

}  // namespace hoplark::platform::win32
