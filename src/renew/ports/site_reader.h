#pragma once

#include <cstddef>
#include <string>

#include "platform/port_interface.h"

namespace hoplark::renew {

enum class FetchStatus { Done, Offline, NotFound, TooLarge, Cancelled };

struct Fetched {
  FetchStatus status = FetchStatus::Offline;
  std::string bytes;  // the whole body, only when Done
  std::string detail;  // for the log when it failed: the system's error or the site's status; may be empty
};

// Small files of the release site (the manifest, its signature, the notes),
// read whole into memory.
class SiteReader : public platform::PortInterface {
 public:
  // Reads `address` (http or https); a redirect is followed only to the same
  // host. A body longer than `largest` bytes is not read on (TooLarge).
  // Cancelled when the user cancelled while it was reading.
  virtual Fetched fetch(const std::string& address, std::size_t largest) = 0;

 protected:
  ~SiteReader() = default;
};

}  // namespace hoplark::renew
