#include "update/first_start.h"

#include "update/date_time_text.h"

namespace hoplark::update {

std::string FirstStartRecordPath(std::string_view dataPath) {
  return std::string(dataPath).append(kFirstStartRecordName);
}

void RunReleaseAgeReminderOnFirstStart(FirstStartPorts ports, const host::ProcessValues& values,
                                       ReleaseAgeReminder& reminder) {
  const std::string record = FirstStartRecordPath(values.gblDataPath);
  if (ports.fileSystem.fileExists(record)) return;
  if (!ports.textFiles.writeText(record, DateTimeText(ports.clock.localNow()))) return;
  const platform::PromptOwnerScope owner(ports.promptOwner);
  reminder.CheckReleaseAge();
}

}  // namespace hoplark::update
