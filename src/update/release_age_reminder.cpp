#include "update/release_age_reminder.h"

#include "update/release_age.h"

namespace hoplark::update {

void ReleaseAgeReminder::CheckReleaseAge() {
  const auto written =
      ports_.fileTimes.lastWriteLocalTime(ProgramFilePath(values_.gblAppPath, ports_.programFile.fileName()));
  if (!written) return;
  const auto age = ReleaseAgeInDays(written->date, ports_.clock.localNow().date);
  if (!age || *age <= kQuietReleaseAge) return;

  const std::string question =
      ReleaseAgeQuestionText(values_.gblProgramName, values_.gblVersion,
                             ports_.localeFormat.shortDate(written->date), ports_.localeFormat.groupedNumber(*age));
  if (ports_.messageBoxes.show(question, kReleaseAgeQuestionTitle, platform::kQuestionYesNo) ==
      platform::kAnswerYes) {
    updateCheck_.CheckForUpdates(UpdateCheckVariant::ReleaseAgeReminder);
  }
}

}  // namespace hoplark::update
