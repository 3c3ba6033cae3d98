#pragma once

#include "platform/process_control.h"
#include "platform/win32/toolkit/windows_api.h"

namespace hoplark::platform::win32 {

class Win32ProcessControl final : public ProcessControl {
 public:
  void endProgramNow() override { ExitProcess(0); }
};

}  // namespace hoplark::platform::win32
