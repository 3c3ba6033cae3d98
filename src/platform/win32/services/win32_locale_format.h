#pragma once

#include "platform/locale_format.h"

namespace hoplark::platform::win32 {

// The user's locale, as the system's formatting functions write it.
class Win32LocaleFormat final : public LocaleFormat {
 public:
  std::string shortDate(const CivilDate& date) override;
  std::string groupedNumber(long long number) override;
};

}  // namespace hoplark::platform::win32
