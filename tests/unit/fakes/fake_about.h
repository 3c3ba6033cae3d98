#pragma once

#include "update/first_start.h"
#include "update/release_age_reminder.h"
#include "update/update_check.h"
#include "fakes/call_log.h"
#include "fakes/fake_dates.h"
#include "fakes/fake_desktop.h"
#include "fakes/fake_disk.h"
#include "fakes/fake_file_system.h"
#include "fakes/fake_running_program.h"
#include "fakes/fake_text_files.h"
#include "program/process_values.h"

namespace hoplark::fakes {

// Everything the update check, the release-age reminder and the first-start
// record depend on, faked, with one disk and one log.
struct FakeAbout {
  CallLog log;
  FakeDisk disk;
  FakeFileSystem files{disk};
  FakeTextFiles textFiles{disk};
  FakeClock clock;
  FakeShell shell;
  FakeMessageBoxes boxes;
  FakeProcessControl process;
  FakeProgramFile programFile;
  FakeFileTimes fileTimes;
  FakeLocaleFormat localeFormat;

  update::UpdateCheckPorts updateCheckPorts() { return {textFiles, files, clock, shell, boxes, process}; }
  update::ReleaseAgePorts releaseAgePorts() { return {programFile, fileTimes, clock, localeFormat, boxes}; }
  FakePromptOwner promptOwner;

  update::FirstStartPorts firstStartPorts() { return {files, textFiles, clock, promptOwner}; }
};

}  // namespace hoplark::fakes
