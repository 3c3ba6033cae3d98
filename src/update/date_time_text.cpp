#include "update/date_time_text.h"

#include <cstdio>

namespace hoplark::update {

std::string DateTimeText(const platform::LocalDateTime& time) {
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02u:%02u:%02u", time.date.year, time.date.month,
                time.date.day, time.hour, time.minute, time.second);
  return text;
}

}  // namespace hoplark::update
