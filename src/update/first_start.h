#pragma once

#include <string>
#include <string_view>

#include "hoplark_shared_names.h"
#include "update/release_age_reminder.h"
#include "program/process_values.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/prompt_owner.h"
#include "platform/text_files.h"

namespace hoplark::update {

// Written into the data folder at the first start of the program on the
// machine; it holds the date and time of that start.
inline constexpr std::string_view kFirstStartRecordName = shared::kFirstStartRecord;

std::string FirstStartRecordPath(std::string_view dataPath);

struct FirstStartPorts {
  platform::FileSystem& fileSystem;
  platform::TextFiles& textFiles;
  platform::Clock& clock;
  // Owns the reminder's question and the updater's consent prompt: the
  // reminder can run before the host window exists (any account may delete
  // the record).
  platform::PromptOwner& promptOwner;
};

// At the first start on the machine: records that start, then runs the
// release-age reminder, which may end the program. The record comes first so
// that the reminder never comes twice, whatever its outcome; a record that
// cannot be written skips the reminder for the same reason.
void RunReleaseAgeReminderOnFirstStart(FirstStartPorts ports, const host::ProcessValues& values,
                                       ReleaseAgeReminder& reminder);

}  // namespace hoplark::update
