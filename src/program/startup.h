#pragma once

#include <functional>

#include "host/host_window.h"
#include "program/process_values.h"
#include "platform/elevation.h"
#include "platform/file_system.h"
#include "platform/message_boxes.h"
#include "platform/message_pump.h"
#include "platform/running_program.h"
#include "platform/single_instance.h"
#include "platform/sleeper.h"
#include "platform/special_folders.h"

namespace hoplark::host {

struct StartupPorts {
  platform::RunningProgram& program;
  platform::SingleInstance& instance;
  platform::SpecialFolders& specialFolders;
  platform::FileSystem& fileSystem;
  platform::MessagePump& pump;
  platform::Sleeper& sleeper;
  platform::Elevation& elevation;
  platform::MessageBoxes& messageBoxes;  // start-up's own notices, owned by no window
};

// The windows and checks that start-up runs on the way; a step whose action
// is empty is left out.
struct StartupSteps {
  // Shows the hotkey editor and returns once it is closed (no settings yet).
  std::function<void()> showHotkeyEditorModal;
  // The release-age reminder, which itself runs only at the first start on
  // the machine; it may end the program.
  std::function<void()> remindOfReleaseAge;
  // The About window as the splash: made ready (shortened, without its
  // buttons), shown without waiting, and closed.
  std::function<void()> prepareSplash;
  std::function<void()> showSplash;
  std::function<void()> closeSplash;
};

inline constexpr float kSplashSeconds = 3.0f;

// The program's start (Main): identity, single instance, folders, the move
// of an old settings file into the data folder, the first-start editor and
// reminder, the hidden host window and the splash.
class Startup {
 public:
  Startup(StartupPorts ports, ProcessValues& values, HostWindow& host, StartupSteps steps = {})
      : ports_(ports), values_(values), host_(host), steps_(std::move(steps)) {}

  // False when another instance runs, or when this one was elevated and
  // handed itself over: the program ends without a window of its own.
  // True when the program lives on in the host window.
  bool Main();

 private:
  void moveOldSettingsFile();

  StartupPorts ports_;
  ProcessValues& values_;
  HostWindow& host_;
  StartupSteps steps_;
};

}  // namespace hoplark::host
