#pragma once

#include "platform/special_folders.h"

namespace hoplark::platform::win32 {

class Win32SpecialFolders final : public SpecialFolders {
 public:
  std::string SpecialFolderPath(int folderNumber) override;
};

}  // namespace hoplark::platform::win32
