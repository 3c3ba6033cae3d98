#pragma once

#include <functional>

#include "platform/message_boxes.h"
#include "platform/win32/toolkit/wide_text.h"
#include "platform/win32/toolkit/windows_api.h"

namespace hoplark::platform::win32 {

class Win32MessageBoxes final : public MessageBoxes {
 public:
  Win32MessageBoxes() = default;
  // Boxes owned by the window that `owner` gives at the time, if any: that
  // window takes no input until the box is answered.
  explicit Win32MessageBoxes(std::function<HWND()> owner) : owner_(std::move(owner)) {}

  int show(std::string_view text, std::string_view title, unsigned style) override {
    const HWND owner = owner_ ? owner_() : nullptr;
    // The program's windows are hidden: bring the box to the front.
    return MessageBoxW(owner, Widen(text).c_str(), Widen(title).c_str(), style | MB_SETFOREGROUND);
  }

 private:
  std::function<HWND()> owner_;
};

}  // namespace hoplark::platform::win32
