#pragma once

#include "platform/prompt_owner.h"
#include "platform/win32/toolkit/handles.h"
#include "platform/win32/toolkit/windows_api.h"

namespace hoplark::platform::win32 {

// A popup of no size in the middle of the primary screen: it can be the
// foreground window, which a hidden window cannot, but shows nothing, and as
// a tool window it has no taskbar button. Boxes and prompts it owns come to
// the front with it and are centred near it.
class Win32PromptOwner final : public PromptOwner {
 public:
  void make() override;
  void dismiss() override { window_.reset(); }
  // Null while it is not there.
  HWND handle() const { return window_.get(); }

 private:
  UniqueWindow window_;
};

}  // namespace hoplark::platform::win32
