#pragma once

#include <string_view>

#include "platform/port_interface.h"

namespace hoplark::platform {

// Writing small text files whole.
class TextFiles : public PortInterface {
 public:
  // Creates the file at `path` (replacing a file of that name), writes
  // `text` into it and closes it. False when any of the three failed; a
  // failed write may leave an empty or partial file behind. A writer for the
  // shared data folder refuses a link in the folder's place or the file's
  // (false), and never follows it.
  virtual bool writeText(std::string_view path, std::string_view text) = 0;

 protected:
  ~TextFiles() = default;
};

}  // namespace hoplark::platform
