#pragma once

#include <cstdint>
#include <string_view>

#include "platform/elevation.h"
#include "platform/message_boxes.h"
#include "platform/message_pump.h"
#include "platform/sleeper.h"

namespace hoplark::host {

inline constexpr std::string_view kElevatedTitle = "Hoplark";
inline constexpr std::string_view kNoDesktopShellText =
    "Hoplark does not run with administrator rights, and there is no desktop shell to start it as the "
    "signed-in user.\r\rStart Hoplark from the Start menu or its shortcut instead.";
inline constexpr std::string_view kElevatedAgainText =
    "Hoplark does not run with administrator rights, and Windows started it with them again, even from the "
    "desktop shell.\r\rTurn off \"Run this program as an administrator\" in the properties of Hoplark's "
    "shortcut or program file, then start Hoplark from the Start menu.";
inline constexpr std::string_view kShellRefusedText =
    "Hoplark does not run with administrator rights, and Windows did not start it as the signed-in user."
    "\r\rStart Hoplark from the Start menu or its shortcut instead.";

// At sign-in the Run value starts Hoplark while Explorer may still be
// starting: an elevated copy looks for the desktop shell again this often,
// for about this long (the looks, not a clock, count the time), before it
// says there is none. Only an elevated copy waits.
inline constexpr std::uint32_t kDesktopShellLookMilliseconds = 250;
inline constexpr std::uint32_t kDesktopShellWaitMilliseconds = 60'000;

// Whether this process may go on to run Hoplark. An elevated Hoplark would
// open every address in an elevated browser and hold the single-instance
// claim against the user's own copy, so it hands itself to the user's
// desktop shell and ends (false); without a shell to hand it to, once the
// wait above is over, it says so and ends. It runs elevated only where the desktop shell itself does (user
// account control off): there every program does, and handing over would
// start the same elevated program again and again. A copy that was handed
// over and is elevated all the same does not hand over again, for the same
// reason.
// Between looks the thread's waiting messages are handled (there is no
// window yet, but COM's own may be sent to), so no sender waits on it for
// longer than one look.
bool MayRunInThisProcess(platform::Elevation& elevation, platform::MessagePump& pump, platform::Sleeper& sleeper,
                         platform::MessageBoxes& messageBoxes);

}  // namespace hoplark::host
