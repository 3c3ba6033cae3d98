#pragma once

#include "platform/screen.h"

namespace hoplark::platform::win32 {

class Win32Screen final : public Screen {
 public:
  float widthTwips() override;
  float heightTwips() override;
};

}  // namespace hoplark::platform::win32
