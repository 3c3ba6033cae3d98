#pragma once

#include "platform/file_system.h"

namespace hoplark::platform::win32 {

class Win32FileSystem final : public FileSystem {
 public:
  bool folderExists(std::string_view path) override;
  bool fileExists(std::string_view path) override;
  bool normalFileExists(std::string_view path) override;
  bool createFolder(std::string_view path) override;
  bool anyFileMatches(std::string_view folder, std::string_view pattern) override;
  bool copyFile(std::string_view from, std::string_view to) override;
  bool deleteFile(std::string_view path) override;
};

}  // namespace hoplark::platform::win32
