#include "platform/win32/toolkit/system_time.h"

namespace hoplark::platform::win32 {

LocalDateTime LocalDateTimeFrom(const SYSTEMTIME& time) {
  return {{time.wYear, time.wMonth, time.wDay}, time.wHour, time.wMinute, time.wSecond};
}

SYSTEMTIME SystemTimeFrom(const CivilDate& date) {
  SYSTEMTIME time{};
  time.wYear = static_cast<WORD>(date.year);
  time.wMonth = static_cast<WORD>(date.month);
  time.wDay = static_cast<WORD>(date.day);
  return time;
}

}  // namespace hoplark::platform::win32
