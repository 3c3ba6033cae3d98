#pragma once

#include "platform/program_file.h"

namespace hoplark::platform::win32 {

class Win32ProgramFile final : public ProgramFile {
 public:
  std::string fileName() override;
};

}  // namespace hoplark::platform::win32
