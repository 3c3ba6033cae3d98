#pragma once

#include "platform/text_files.h"

namespace hoplark::platform::win32 {

class Win32TextFiles final : public TextFiles {
 public:
  bool writeText(std::string_view path, std::string_view text) override;
};

}  // namespace hoplark::platform::win32
