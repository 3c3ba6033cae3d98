#pragma once

#include <string_view>

#include "platform/win32/handles.h"

namespace hoplark::platform::win32 {

// The system's HTML help viewer, loaded from the system folder by full path
// when first needed and kept while its windows may be open.
class HelpViewer {
 public:
  void showContext(HWND owner, std::string_view helpFile, int contextNumber);

 private:
  UniqueModule module_;
};

}  // namespace hoplark::platform::win32
