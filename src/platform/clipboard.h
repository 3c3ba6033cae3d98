#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/port_interface.h"

namespace hoplark::platform {

// The system clipboard, read and written as Unicode text. Another program
// may hold it open for a moment; the adapter waits a short bounded time.
class Clipboard : public PortInterface {
 public:
  // Changes whenever the clipboard's content changes.
  virtual std::uint32_t sequenceNumber() = 0;
  // The clipboard's text; nothing when it holds no text or cannot be opened.
  virtual std::optional<std::string> readText() = 0;
  // Empties the clipboard and puts an empty text on it. False on failure.
  virtual bool replaceWithEmptyText() = 0;

 protected:
  ~Clipboard() = default;
};

}  // namespace hoplark::platform
