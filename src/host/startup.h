#pragma once

#include "host/host_window.h"
#include "host/process_values.h"
#include "platform/file_system.h"
#include "platform/running_program.h"
#include "platform/single_instance.h"
#include "platform/special_folders.h"

namespace hoplark::host {

struct StartupPorts {
  platform::RunningProgram& program;
  platform::SingleInstance& instance;
  platform::SpecialFolders& specialFolders;
  platform::FileSystem& fileSystem;
};

// The program's start (Main): identity, single instance, folders, the move
// of an old settings file into the data folder, then the hidden host window.
class Startup {
 public:
  Startup(StartupPorts ports, ProcessValues& values, HostWindow& host)
      : ports_(ports), values_(values), host_(host) {}

  // False when another instance runs: the program ends without a window.
  // True when the program lives on in the host window.
  bool Main();

 private:
  void moveOldSettingsFile();

  StartupPorts ports_;
  ProcessValues& values_;
  HostWindow& host_;
};

}  // namespace hoplark::host
