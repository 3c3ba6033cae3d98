#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/port_interface.h"

namespace hoplark::platform {

// What the clipboard held when it was read.
struct ClipboardContent {
  std::optional<std::string> text;  // nothing when it held no text or could not be opened
  std::uint32_t sequence = 0;       // changes whenever the clipboard's content changes
};

// The system clipboard, read and written as Unicode text. Another program
// may hold it open for a moment; the adapter waits a short bounded time.
class Clipboard : public PortInterface {
 public:
  // The text and the sequence number of that same content, taken together.
  virtual ClipboardContent read() = 0;
  // Empties the clipboard and puts an empty text on it, but only while it
  // still holds the content read as `sequence`: the test and the emptying
  // happen while the clipboard is held, so nothing copied in between is
  // lost. The empty text is kept out of clipboard history and cloud sync.
  // False when the content had changed or the clipboard could not be changed.
  virtual bool emptyIfUnchanged(std::uint32_t sequence) = 0;

 protected:
  ~Clipboard() = default;
};

}  // namespace hoplark::platform
