#include "platform/win32/services/win32_file_times.h"

#include "platform/win32/toolkit/system_time.h"
#include "platform/win32/toolkit/wide_text.h"

namespace hoplark::platform::win32 {

std::optional<LocalDateTime> Win32FileTimes::lastWriteLocalTime(std::string_view path) {
  WIN32_FILE_ATTRIBUTE_DATA attributes{};
  if (!GetFileAttributesExW(Widen(path).c_str(), GetFileExInfoStandard, &attributes)) return std::nullopt;
  SYSTEMTIME universal{};
  SYSTEMTIME local{};
  // The time zone's rules for that date, summer time included, not today's
  // offset.
  if (!FileTimeToSystemTime(&attributes.ftLastWriteTime, &universal) ||
      !SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local)) {
    return std::nullopt;
  }
  return LocalDateTimeFrom(local);
}

}  // namespace hoplark::platform::win32
