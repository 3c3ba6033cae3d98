#include "platform/win32/renew/winhttp_site_reader.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/win32/renew/http_transfer.h"

namespace hoplark::platform::win32 {

using renew::FetchStatus;

renew::Fetched WinHttpSiteReader::fetch(const std::string& address, std::size_t largest) {
  HttpTransfer transfer(cancel_);
  if (const auto opened = transfer.open(address); opened != FetchStatus::Done) return {opened, {}, transfer.failure()};
  if (const auto declared = transfer.declaredLength(); declared && *declared > largest) {
    return {FetchStatus::TooLarge, {}};
  }
  std::string body;
  std::array<char, 16 * 1024> buffer{};
  for (;;) {
    // One byte more than allowed is enough to know the body is too long.
    const std::size_t left = largest - body.size();
    const std::size_t room = left < buffer.size() ? left + 1 : buffer.size();
    std::size_t received = 0;
    if (const auto read = transfer.read(buffer.data(), room, received);
        read != FetchStatus::Done) {
      return {read, {}, transfer.failure()};
    }
    if (received == 0) break;
    body.append(buffer.data(), received);
    if (body.size() > largest) return {FetchStatus::TooLarge, {}};
  }
  return {FetchStatus::Done, std::move(body)};
}

}  // namespace hoplark::platform::win32
