#pragma once

#include "platform/clock.h"

namespace hoplark::platform::win32 {

class Win32Clock final : public Clock {
 public:
  LocalDateTime localNow() override;
  CivilDate utcToday() override;
};

}  // namespace hoplark::platform::win32
