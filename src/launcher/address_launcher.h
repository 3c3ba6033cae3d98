#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/clipboard.h"
#include "platform/message_boxes.h"
#include "platform/shell.h"

namespace hoplark::launcher {

inline constexpr std::string_view kLaunchErrorTitle = "Error Launching Browser";
inline constexpr std::string_view kLaunchErrorText =
    "An error occured trying to launch your web browser.  This problem is likely because "
    "your system does not have a default web browser set up, or "
    "you are not connected to the Internet.  Please correct the "
    "problem and then try again.";

// The longest address handed to the shell, in UTF-16 code units. The
// shell's limit is INTERNET_MAX_URL_LENGTH - 1 (2,083); one less keeps a
// margin. Anything longer fails there and would wrongly blame the browser.
inline constexpr std::size_t kMaxAddressLength = 2082;
inline constexpr std::string_view kTooLongTitle = "Hoplark";
std::string TooLongText(std::size_t length);

// The address as it can be handed to a browser's `"%1"` command line: every
// double quote percent-encoded, and a trailing run of backslashes (which
// would escape the closing quote) written as slashes, which is what a
// browser reads them as in a web address anyway ("%5C" would make a host
// name invalid). Nothing else changes.
std::string EscapedForCommandLine(std::string_view address);

// One hotkey press: the clipboard's text becomes an address, the shell opens
// it, a failure is reported, and the clipboard is emptied.
class AddressLauncher {
 public:
  AddressLauncher(platform::Clipboard& clipboard, platform::Shell& shell,
                  platform::MessageBoxes& messageBoxes)
      : clipboard_(clipboard), shell_(shell), messageBoxes_(messageBoxes) {}

  // The clipboard's text is taken up to its first NUL, as the shell would
  // read it. A clipboard without text (or with white space only) opens
  // nothing and is left alone, and so is a text too long to be an address
  // (the user is told). After a launch the clipboard is emptied unless
  // something new was copied meanwhile.
  void launch();

 private:
  platform::Clipboard& clipboard_;
  platform::Shell& shell_;
  platform::MessageBoxes& messageBoxes_;
};

}  // namespace hoplark::launcher
