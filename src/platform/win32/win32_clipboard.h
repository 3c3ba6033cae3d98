#pragma once

#include "platform/clipboard.h"
#include "platform/win32/handles.h"

namespace hoplark::platform::win32 {

// The clipboard as Unicode text. It owns a message-only window, since a
// clipboard opened without a window cannot take new data.
class Win32Clipboard final : public Clipboard {
 public:
  std::uint32_t sequenceNumber() override;
  std::optional<std::string> readText() override;
  bool replaceWithEmptyText() override;

 private:
  HWND owner();
  UniqueWindow owner_;
};

}  // namespace hoplark::platform::win32
