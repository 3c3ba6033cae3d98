#pragma once

#include "platform/message_boxes.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/windows_api.h"

namespace hoplark::platform::win32 {

class Win32MessageBoxes final : public MessageBoxes {
 public:
  int show(std::string_view text, std::string_view title, unsigned style) override {
    // The program's windows are hidden: bring the box to the front.
    return MessageBoxW(nullptr, Widen(text).c_str(), Widen(title).c_str(), style | MB_SETFOREGROUND);
  }
};

}  // namespace hoplark::platform::win32
