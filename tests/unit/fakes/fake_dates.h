#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/file_times.h"
#include "platform/locale_format.h"

// Fakes of the clock, of files' times and of the locale's formats.
namespace hoplark::fakes {

class FakeClock final : public platform::Clock {
 public:
  platform::LocalDateTime localNow() override { return now; }
  platform::CivilDate utcToday() override { return utcDate.value_or(now.date); }
  platform::LocalDateTime now{{2026, 12, 15}, 14, 3, 7};
  std::optional<platform::CivilDate> utcDate;  // the local date when not set
};

// Answers the times it was given; any other file has none.
class FakeFileTimes final : public platform::FileTimes {
 public:
  std::optional<platform::LocalDateTime> lastWriteLocalTime(std::string_view path) override {
    asked.emplace_back(path);
    const auto found = lastWrites.find(path);
    if (found == lastWrites.end()) return std::nullopt;
    return found->second;
  }
  std::map<std::string, platform::LocalDateTime, std::less<>> lastWrites;
  std::vector<std::string> asked;
};

// Writes as a United States locale does: "12/5/2026", "1,234".
class FakeLocaleFormat final : public platform::LocaleFormat {
 public:
  std::string shortDate(const platform::CivilDate& date) override {
    return std::to_string(date.month) + "/" + std::to_string(date.day) + "/" + std::to_string(date.year);
  }
  std::string groupedNumber(long long number) override {
    std::string digits = std::to_string(number);
    for (auto at = static_cast<long long>(digits.size()) - 3; at > 0; at -= 3) {
      digits.insert(static_cast<std::size_t>(at), 1, ',');
    }
    return digits;
  }
};

}  // namespace hoplark::fakes
