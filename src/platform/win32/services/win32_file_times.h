#pragma once

#include "platform/file_times.h"

namespace hoplark::platform::win32 {

class Win32FileTimes final : public FileTimes {
 public:
  std::optional<LocalDateTime> lastWriteLocalTime(std::string_view path) override;
};

}  // namespace hoplark::platform::win32
