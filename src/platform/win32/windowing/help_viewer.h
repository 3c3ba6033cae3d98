#pragma once

#include <optional>
#include <string_view>

#include "platform/win32/toolkit/system_library.h"
#include "platform/win32/toolkit/windows_api.h"

namespace hoplark::platform::win32 {

// The system's HTML help viewer, loaded from the system folder when first
// needed. The viewer runs its windows on a thread of its own, which may
// still run while the program ends: its library is therefore never unloaded
// once loaded, and the program closes the viewer's windows before it goes.
class HelpViewer {
 public:
  void showContext(HWND owner, std::string_view helpFile, int contextNumber);
  // Closes every viewer window the program opened. Does nothing when help
  // was never asked for: the library is not loaded only to close nothing.
  void closeAll();

 private:
  std::optional<SystemLibrary> library_;
};

}  // namespace hoplark::platform::win32
