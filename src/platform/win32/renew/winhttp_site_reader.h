#pragma once

#include <cstddef>
#include <string>

#include "platform/win32/renew/cancel_signal.h"
#include "renew/ports/site_reader.h"

namespace hoplark::platform::win32 {

// The release site's small files, read whole into memory through WinHTTP
// (http_transfer.h tells how each ending is mapped). A body longer than
// `largest` is refused before it is read when its declared length says so,
// and is not read on once more bytes than that arrive.
class WinHttpSiteReader final : public renew::SiteReader {
 public:
  explicit WinHttpSiteReader(const CancelSignal& cancel) : cancel_(cancel) {}

  renew::Fetched fetch(const std::string& address, std::size_t largest) override;

 private:
  const CancelSignal& cancel_;
};

}  // namespace hoplark::platform::win32
