#pragma once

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

// Every double quote as "%22", so that the address cannot end the quoted
// argument of a browser's open command; nothing else changes.
std::string QuotesEscaped(std::string_view address);

// One hotkey press: the clipboard's text becomes an address, the shell opens
// it, a failure is reported, and the clipboard is emptied.
class AddressLauncher {
 public:
  AddressLauncher(platform::Clipboard& clipboard, platform::Shell& shell,
                  platform::MessageBoxes& messageBoxes)
      : clipboard_(clipboard), shell_(shell), messageBoxes_(messageBoxes) {}

  // A clipboard without text (or with white space only) opens nothing and is
  // left alone. After a launch the clipboard is emptied unless something new
  // was copied meanwhile.
  void launch();

 private:
  platform::Clipboard& clipboard_;
  platform::Shell& shell_;
  platform::MessageBoxes& messageBoxes_;
};

}  // namespace hoplark::launcher
