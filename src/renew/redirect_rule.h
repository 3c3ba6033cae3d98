#pragma once

#include <cstdint>
#include <string>

namespace hoplark::renew {

// Where a request goes, as the transfer has split its address.
struct Origin {
  bool secure = false;  // https
  std::wstring host;
  std::uint16_t port = 0;
};

// Whether the updater follows a redirect from `from` to `to`: only on the
// same host (letters compared without case), either with the same scheme
// and port, or from http to https, as most hosting forces, on the same port
// or from http's default port to https's. Never from https to http, never to
// another host. Judged at each step, so that once on https a redirect chain
// stays there.
bool RedirectKeepsOrigin(const Origin& from, const Origin& to);

}  // namespace hoplark::renew
