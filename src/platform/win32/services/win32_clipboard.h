#pragma once

#include "platform/clipboard.h"
#include "platform/win32/toolkit/handles.h"

namespace hoplark::platform::win32 {

// The clipboard as Unicode text. It owns a message-only window, since a
// clipboard opened without a window cannot take new data.
class Win32Clipboard final : public Clipboard {
 public:
  ClipboardContent read() override;
  bool emptyIfUnchanged(std::uint32_t sequence) override;

 private:
  HWND owner();
  UniqueWindow owner_;
};

}  // namespace hoplark::platform::win32
