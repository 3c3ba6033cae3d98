#include "update/release_age.h"

#include <chrono>

namespace hoplark::update {
namespace {

std::optional<std::chrono::sys_days> DayOf(const platform::CivilDate& date) {
  const std::chrono::year_month_day day{std::chrono::year{date.year}, std::chrono::month{date.month},
                                        std::chrono::day{date.day}};
  if (!day.ok()) return std::nullopt;
  return std::chrono::sys_days{day};
}

}  // namespace

std::optional<long long> ReleaseAgeInDays(const platform::CivilDate& fileDate,
                                          const platform::CivilDate& today) {
  const auto from = DayOf(fileDate);
  const auto to = DayOf(today);
  if (!from || !to) return std::nullopt;
  const long long days = (*to - *from).count();
  return days < 0 ? -days : days;
}

std::string ProgramFilePath(std::string_view appPath, std::string_view runningFileName) {
  const auto dot = runningFileName.rfind('.');
  const auto stem = dot == std::string_view::npos ? runningFileName : runningFileName.substr(0, dot);
  return std::string(appPath).append(stem).append(".exe");
}

std::string ReleaseAgeQuestionText(std::string_view programName, std::string_view version,
                                   std::string_view shortFileDate, std::string_view groupedAge) {
  std::string text("NOTE: ");
  text.append(programName).append(" version ").append(version).append(" was compiled on ");
  text.append(shortFileDate).append(" and, therefore, is ").append(groupedAge).append(" days old.");
  text.append("\r\r").append("Would you like to check for a more recent version now?");
  return text;
}

}  // namespace hoplark::update
