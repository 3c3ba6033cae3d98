#pragma once

#include "update/update_check.h"
#include "program/process_values.h"
#include "platform/clock.h"
#include "platform/file_times.h"
#include "platform/locale_format.h"
#include "platform/message_boxes.h"
#include "platform/program_file.h"

namespace hoplark::update {

struct ReleaseAgePorts {
  platform::ProgramFile& programFile;
  platform::FileTimes& fileTimes;
  platform::Clock& clock;
  platform::LocaleFormat& localeFormat;
  platform::MessageBoxes& messageBoxes;
};

// Tells the user once that the installed release is getting old, judged by
// the date of the program's own file, and offers the update check.
class ReleaseAgeReminder {
 public:
  ReleaseAgeReminder(ReleaseAgePorts ports, const host::ProcessValues& values, UpdateCheck& updateCheck)
      : ports_(ports), values_(values), updateCheck_(updateCheck) {}

  // Asks only when the program file is 31 days or more away from today; on
  // Yes runs the update check's reminder variant, which may end the program.
  // A file date that cannot be read asks nothing.
  void CheckReleaseAge();

 private:
  ReleaseAgePorts ports_;
  const host::ProcessValues& values_;
  UpdateCheck& updateCheck_;
};

}  // namespace hoplark::update
