#pragma once

#include <string>

#include "platform/civil_time.h"
#include "platform/port_interface.h"

namespace hoplark::platform {

// Dates and numbers written the way the user's locale writes them.
class LocaleFormat : public PortInterface {
 public:
  // The date in the system's short date format, date part only
  // ("12/15/2026" in the United States).
  virtual std::string shortDate(const CivilDate& date) = 0;
  // A whole number with the locale's thousands separator between groups of
  // three digits, no decimals and no leading zeros ("1,234").
  virtual std::string groupedNumber(long long number) = 0;

 protected:
  ~LocaleFormat() = default;
};

}  // namespace hoplark::platform
