#pragma once

#include "platform/profile.h"

namespace hoplark::platform::win32 {

class Win32Profile final : public Profile {
 public:
  std::string readString(std::string_view section, std::string_view key,
                         std::string_view defaultValue, std::string_view file) override;
  std::optional<Failure> writeString(std::string_view section, std::string_view key,
                                     std::string_view value, std::string_view file) override;
};

}  // namespace hoplark::platform::win32
