#pragma once

#include "platform/file_system.h"
#include "platform/win32/toolkit/windows_api.h"

namespace hoplark::platform::win32 {

class Win32FileSystem final : public FileSystem {
 public:
  // CreateDirectoryW, or a stand-in with which a test sees the rights asked
  // for (Wine keeps no rights of a folder's own).
  using CreateDirectoryFunction = BOOL(WINAPI*)(LPCWSTR path, LPSECURITY_ATTRIBUTES security);
  explicit Win32FileSystem(CreateDirectoryFunction createDirectory = &CreateDirectoryW)
      : createDirectory_(createDirectory) {}

  bool folderExists(std::string_view path) override;
  PathKind pathKind(std::string_view path) override;
  bool fileExists(std::string_view path) override;
  bool normalFileExists(std::string_view path) override;
  bool createSharedFolder(std::string_view path) override;
  bool anyFileMatches(std::string_view folder, std::string_view pattern) override;
  bool copyFile(std::string_view from, std::string_view to) override;
  bool deleteFile(std::string_view path) override;

 private:
  CreateDirectoryFunction createDirectory_;
};

}  // namespace hoplark::platform::win32
