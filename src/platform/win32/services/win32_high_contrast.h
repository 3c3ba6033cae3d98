#pragma once

#include "platform/high_contrast.h"

namespace hoplark::platform::win32 {

// Asks the system each time (SPI_GETHIGHCONTRAST): the user may switch the
// theme while a window is open.
class Win32HighContrast final : public HighContrast {
 public:
  bool isOn() override;
};

// The one the windows use unless they are given another.
HighContrast& SystemHighContrast();

}  // namespace hoplark::platform::win32
