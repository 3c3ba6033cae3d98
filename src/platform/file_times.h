#pragma once

#include <optional>
#include <string_view>

#include "platform/civil_time.h"
#include "platform/port_interface.h"

namespace hoplark::platform {

class FileTimes : public PortInterface {
 public:
  // When the file at `path` was last written, in local time; nothing when
  // the file is missing or its time cannot be read.
  virtual std::optional<LocalDateTime> lastWriteLocalTime(std::string_view path) = 0;

 protected:
  ~FileTimes() = default;
};

}  // namespace hoplark::platform
