#pragma once

#include <string>

#include "platform/port_interface.h"

namespace hoplark::platform {

// The system's special folders by their CSIDL numbers.
inline constexpr int kCommonAppDataFolder = 35;  // CSIDL_COMMON_APPDATA

class SpecialFolders : public PortInterface {
 public:
  // The folder's path without a trailing backslash, or the empty text when
  // the system cannot resolve the number.
  virtual std::string SpecialFolderPath(int folderNumber) = 0;

 protected:
  ~SpecialFolders() = default;
};

}  // namespace hoplark::platform
