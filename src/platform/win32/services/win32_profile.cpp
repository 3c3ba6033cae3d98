#include "platform/win32/services/win32_profile.h"

#include <vector>

#include "platform/win32/toolkit/last_failure.h"
#include "platform/win32/toolkit/wide_text.h"
#include "platform/win32/toolkit/windows_api.h"

namespace hoplark::platform::win32 {

std::string Win32Profile::readString(std::string_view section, std::string_view key,
                                     std::string_view defaultValue, std::string_view file) {
  const auto wideSection = Widen(section), wideKey = Widen(key);
  const auto wideDefault = Widen(defaultValue), wideFile = Widen(file);
  // The read reports size - 1 when the value did not fit: grow and read again.
  for (DWORD size = 256;; size *= 2) {
    std::vector<wchar_t> buffer(size);
    const DWORD copied = GetPrivateProfileStringW(wideSection.c_str(), wideKey.c_str(),
                                                  wideDefault.c_str(), buffer.data(), size,
                                                  wideFile.c_str());
    if (copied < size - 1 || size >= 1u << 20) return Narrow({buffer.data(), copied});
  }
}

std::optional<Failure> Win32Profile::writeString(std::string_view section, std::string_view key,
                                                 std::string_view value, std::string_view file) {
  if (WritePrivateProfileStringW(Widen(section).c_str(), Widen(key).c_str(), Widen(value).c_str(),
                                 Widen(file).c_str())) {
    return std::nullopt;
  }
  return LastFailure();
}

}  // namespace hoplark::platform::win32
