#pragma once

#include "platform/modal_loop.h"

namespace hoplark::platform::win32 {

class Win32ModalLoop final : public ModalLoop {
 public:
  void runUntil(const std::function<bool()>& finished) override;
};

}  // namespace hoplark::platform::win32
