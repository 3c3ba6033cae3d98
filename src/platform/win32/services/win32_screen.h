#pragma once

#include "platform/screen.h"

namespace hoplark::platform::win32 {

// The primary screen in twips at the DPI that every place on the screen is
// measured with (ScreenDpi), so that its size and the windows' places are in
// one unit.
class Win32Screen final : public Screen {
 public:
  float widthTwips() override;
  float heightTwips() override;
};

}  // namespace hoplark::platform::win32
