#pragma once

#include <string>
#include <vector>

#include "platform/win32/toolkit/system_library.h"
#include "setup/file_holders.h"

namespace hoplark::setup {

// Restart Manager (rstrtmgr.dll, no KnownDLL: loaded from the system folder
// only) for one session, ended with this object.
class Win32RestartManager : public RestartManager {
 public:
  // `programFile`: the install folder's program, whose processes are Hoplark.
  explicit Win32RestartManager(std::wstring programFile);
  ~Win32RestartManager() override;
  Win32RestartManager(const Win32RestartManager&) = delete;
  Win32RestartManager& operator=(const Win32RestartManager&) = delete;

  bool start(const std::vector<std::string>& files) override;
  bool list(HolderList& list) override;
  bool shutDown() override;

 private:
  bool isProgram(unsigned long processId) const;

  platform::win32::SystemLibrary library_;
  std::wstring programFile_;
  unsigned long session_ = 0;
  bool started_ = false;
};

}  // namespace hoplark::setup
