#pragma once

namespace hoplark::platform {

// A date of the proleptic Gregorian calendar, as the system's local clock
// gives it; month 1 to 12, day 1 to 31.
struct CivilDate {
  int year = 1970;
  unsigned month = 1;
  unsigned day = 1;
  friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

// A local date and time of day, to the second.
struct LocalDateTime {
  CivilDate date;
  unsigned hour = 0;
  unsigned minute = 0;
  unsigned second = 0;
  friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

}  // namespace hoplark::platform
