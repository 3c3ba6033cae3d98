#pragma once

#include <functional>

#include "update/update_settings.h"
#include "program/process_values.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/message_boxes.h"
#include "platform/process_control.h"
#include "platform/shell.h"
#include "platform/text_files.h"

namespace hoplark::update {

struct UpdateCheckPorts {
  platform::TextFiles& textFiles;
  platform::FileSystem& fileSystem;
  platform::Clock& clock;
  platform::Shell& shell;
  platform::MessageBoxes& messageBoxes;
  platform::ProcessControl& process;
};

// The check from the menu and the About window, or the release-age
// reminder's variant of it. The variant words the version question "You
// currently have" and opens the release-history page with no owner window.
enum class UpdateCheckVariant { Standard, ReleaseAgeReminder };

// Hands over to the maker's updater, or opens the release-history page and
// asks whether to go on with this version.
class UpdateCheck {
 public:
  // `prepareToEnd` runs just before the check ends the program (it removes
  // the tray icon and releases the hotkey); it may be empty.
  UpdateCheck(UpdateCheckPorts ports, const host::ProcessValues& values, UpdateSettings settings,
              std::function<void()> prepareToEnd)
      : ports_(ports), values_(values), settings_(std::move(settings)),
        prepareToEnd_(std::move(prepareToEnd)) {}

  // Ends in one of six ways: the program ended once the updater started;
  // a quiet return when the user declines to let it run as administrator;
  // the rights message when that elevation fails otherwise; the history
  // page, the version question and the program ended on No; the same and a
  // return on any other answer; the browser message.
  void CheckForUpdates(UpdateCheckVariant variant = UpdateCheckVariant::Standard);

 private:
  enum class Handover { Started, Declined, Refused, NotStarted };

  bool probeFindsWriteRights();
  Handover startUpdater(bool folderWritable);
  Handover startUpdaterElevated(const platform::ShellOpenRequest& start);
  void endProgram();

  UpdateCheckPorts ports_;
  const host::ProcessValues& values_;
  UpdateSettings settings_;
  std::function<void()> prepareToEnd_;
};

}  // namespace hoplark::update
