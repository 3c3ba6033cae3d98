#pragma once

#include "platform/win32/toolkit/handles.h"

// The built program as it ships (dist/Hoplark/hoplark.exe), for tests of
// its resources. The build names its path on Wine's Z: drive.
namespace hoplark::platform::win32 {

inline constexpr const wchar_t* kShippedProgram = HOPLARK_SHIPPED_PROGRAM;

// The program mapped for its resources only: nothing of it runs.
inline UniqueModule LoadShippedProgramResources() {
  return UniqueModule(
      LoadLibraryExW(kShippedProgram, nullptr, LOAD_LIBRARY_AS_IMAGE_RESOURCE | LOAD_LIBRARY_AS_DATAFILE));
}

}  // namespace hoplark::platform::win32
