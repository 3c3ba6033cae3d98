#pragma once

#include "fakes/call_log.h"
#include "fakes/fake_desktop.h"
#include "fakes/fake_disk.h"
#include "fakes/fake_host_window_view.h"
#include "fakes/fake_profile.h"
#include "fakes/fake_ui_thread.h"
#include "host/host_window.h"
#include "launcher/address_launcher.h"

namespace hoplark::fakes {

// Everything the host window depends on, faked, with one disk and one log.
struct FakeHost {
  CallLog log;
  FakeDisk disk;
  FakeHostWindowView view{log};
  FakeProfile profile{disk};
  FakeGlobalAtoms atoms;
  FakeMessageBoxes boxes;
  FakeProcessControl process;
  FakeMessagePump pump{log};
  FakeSleeper sleeper{log};
  FakeClipboard clipboard;
  FakeShell shell;
  launcher::AddressLauncher launcher{clipboard, shell, boxes};

  host::HostWindowPorts ports() { return {view, profile, atoms, boxes, process, pump, sleeper}; }
};

}  // namespace hoplark::fakes
