#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/civil_time.h"

namespace hoplark::update {

// The oldest release, in days, that passes without a reminder.
inline constexpr long long kQuietReleaseAge = 30;

// The calendar days between two dates, whichever comes first: the time of
// day plays no part. Nothing when either is not a real date.
std::optional<long long> ReleaseAgeInDays(const platform::CivilDate& fileDate,
                                          const platform::CivilDate& today);

// The program's own file: the folder, the running file's name without its
// extension, then ".exe".
std::string ProgramFilePath(std::string_view appPath, std::string_view runningFileName);

inline constexpr std::string_view kReleaseAgeQuestionTitle = "Version Check";

// The reminder question, with the file date and the age already written the
// locale's way.
std::string ReleaseAgeQuestionText(std::string_view programName, std::string_view version,
                                   std::string_view shortFileDate, std::string_view groupedAge);

}  // namespace hoplark::update
