// Starts a program as the signed-in user, never elevated: setup runs with an
// administrator's rights, and a program it started itself would run so too
// (an elevated Hoplark would own its mutex and lock out the user's own copy).
// The desktop shell runs unelevated as the signed-in user; the program is
// handed to its own ShellExecute (platform/win32/toolkit/desktop_shell.h).
// Without a desktop shell nothing is started: starting the program from here
// would start it elevated.
//
// Usage: start_as_user.exe PROGRAM. Exit codes: 0 handed to the desktop
// shell; 1 no desktop shell to hand it to; 2 the shell refused it; 3 no
// program given.
#include <windows.h>

#include "platform/win32/toolkit/desktop_shell.h"

namespace {

using hoplark::platform::win32::OpenThroughDesktopShell;
using hoplark::platform::win32::ShellStart;

enum ExitCode : int { kStarted = 0, kNoDesktopShell = 1, kRefused = 2, kNoProgram = 3 };

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return kNoProgram;
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) return kNoDesktopShell;
  const ShellStart started = OpenThroughDesktopShell(argv[1]);
  CoUninitialize();
  switch (started) {
    case ShellStart::Started: return kStarted;
    case ShellStart::Refused: return kRefused;
    case ShellStart::NoDesktopShell: break;
  }
  return kNoDesktopShell;
}
