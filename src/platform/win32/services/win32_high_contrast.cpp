#include "platform/win32/services/win32_high_contrast.h"

#include "platform/win32/toolkit/windows_api.h"

namespace hoplark::platform::win32 {

bool Win32HighContrast::isOn() {
  HIGHCONTRASTW setting{};
  setting.cbSize = sizeof setting;
  return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof setting, &setting, 0) &&
         (setting.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

HighContrast& SystemHighContrast() {
  static Win32HighContrast system;
  return system;
}

}  // namespace hoplark::platform::win32
