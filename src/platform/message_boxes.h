#pragma once

#include <string_view>

#include "platform/port_interface.h"

namespace hoplark::platform {

// Message box styles and answers, with the system's numbers.
inline constexpr unsigned kStopOk = 16;                   // stop icon, OK
inline constexpr unsigned kQuestionYesNo = 36;            // question icon, Yes (default) and No
inline constexpr unsigned kExclamationOk = 48;            // exclamation icon, OK
inline constexpr unsigned kExclamationAbortRetryIgnore = 306;  // Retry the default
inline constexpr int kAnswerAbort = 3;
inline constexpr int kAnswerRetry = 4;
inline constexpr int kAnswerIgnore = 5;
inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerNo = 7;

// Modal message boxes. A line break inside a text is one carriage return.
// Other handlers of the program can run while a box is up.
class MessageBoxes : public PortInterface {
 public:
  // The number of the button pressed.
  virtual int show(std::string_view text, std::string_view title, unsigned style) = 0;

 protected:
  ~MessageBoxes() = default;
};

}  // namespace hoplark::platform
