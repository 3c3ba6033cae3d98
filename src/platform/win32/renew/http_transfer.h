#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/win32/renew/cancel_signal.h"
#include "renew/ports/site_reader.h"

namespace hoplark::platform::win32 {

// One GET of the release site through WinHTTP, shared by the small files'
// reader and the setup's download.
//
// - The proxy is the system's and the user's (WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY);
//   resolving, connecting, sending and each receive have time limits.
// - https checks the server's certificate; no certificate error is ignored.
// - Redirects are followed by this class, not by WinHTTP, and only to the
//   same scheme, host and port, at most kMostRedirects times.
// - WinHTTP runs asynchronously and every wait also ends on the cancel
//   signal; only the calling thread ever touches the WinHTTP handles, so a
//   cancel cannot race with their use or their closing.
//
// What ends a transfer, as the updater reads it:
//   200 ................................................ Done (the body can be read)
//   404, 410, other 4xx, a redirect elsewhere, too many
//   redirects, a redirect without a usable Location, an
//   address that is not http or https ................... NotFound
//   407 (a proxy wants a password), 408, 429, 5xx, any
//   other status, no answer, a name that does not
//   resolve, a refused or dropped connection, a time
//   limit, a certificate not trusted .................... Offline
//   the cancel signal ................................... Cancelled
class HttpTransfer {
 public:
  static constexpr int kMostRedirects = 5;

  explicit HttpTransfer(const CancelSignal& cancel);
  ~HttpTransfer();
  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;

  // Sends the request for `address` (UTF-8) and waits for the final
  // response's headers. Done when its body can be read. Once per object.
  renew::FetchStatus open(const std::string& address);
  // The body's length as the server declared it (Content-Length); nothing
  // when it declared none. Only after open() was Done.
  std::optional<std::uint64_t> declaredLength() const;
  // Reads the next bytes of the body, at most `size` (more than 0), into `buffer`: Done
  // with `received` set (0 at the body's end), or why it failed.
  renew::FetchStatus read(char* buffer, std::size_t size, std::size_t& received);
  // Why the last step failed, for the log: "WinHTTP error N", "HTTP status
  // N" (a final status other than 200, or a redirect that was not
  // followed); empty when nothing failed or the reason is no number.
  std::string failure() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace hoplark::platform::win32
