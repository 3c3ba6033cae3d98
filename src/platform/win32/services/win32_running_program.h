#pragma once

#include "platform/running_program.h"

namespace hoplark::platform::win32 {

class Win32RunningProgram final : public RunningProgram {
 public:
  std::string folder() override;
  VersionNumbers version() override;
};

// The full path of the running program's file.
std::wstring ProgramFilePath();

}  // namespace hoplark::platform::win32
