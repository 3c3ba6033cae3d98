#pragma once

#include <string>

#include "platform/port_interface.h"

namespace hoplark::platform {

inline constexpr int kShowNormal = 1;  // SW_SHOWNORMAL

struct ShellOpenRequest {
  std::string file;  // a web address, or the full path of a program
  std::string parameters;
  std::string directory;
  bool ownedByHostWindow = false;  // otherwise no owner window
};

// What became of a program started with the shell's "runas" verb.
enum class ElevatedStart {
  Started,
  Cancelled,     // the user declined the consent or credentials prompt
  NotFound,      // no such file or folder
  NotStartable,  // there, but nothing the system can start
  Failed,        // the elevation itself failed: access denied, no memory...
};

// Shell open with the operation "Open" and a normal window, and the elevated
// start of a program. Neither waits for what it opens or starts.
class Shell : public PortInterface {
 public:
  // The shell's result: above 32 is success, 32 or less failure.
  virtual long long open(const ShellOpenRequest& request) = 0;

  // Starts the program `request.file` with the verb "runas": Windows asks
  // for consent, or for an administrator's password, before it starts. The
  // prompt belongs to the program's active window (the host window when none
  // is active), whatever `ownedByHostWindow` says: with no window of the
  // foreground program as its owner, Windows only flashes it on the taskbar.
  // The shell shows no error box of its own. Returns once the program has
  // started or the start has failed; the caller may end at once after it.
  virtual ElevatedStart startElevated(const ShellOpenRequest& request) = 0;

 protected:
  ~Shell() = default;
};

inline bool ShellOpenSucceeded(long long result) { return result > 32; }

}  // namespace hoplark::platform
