/*
 * Decides whether a redirect stays on the same host without giving up https.
 */
#include "renew/redirect_rule.h"

#include <algorithm>

namespace hoplark::renew {
namespace {

constexpr std::uint16_t kHttpPort = 80;
constexpr std::uint16_t kHttpsPort = 443;

wchar_t AsciiLower(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

bool SameHost(const std::wstring& a, const std::wstring& b) {
  // An empty host matches nothing, not even another empty one.
  return !a.empty() && a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) { return AsciiLower(x) == AsciiLower(y); });
}

}  // namespace

bool RedirectKeepsOrigin(const Origin& from, const Origin& to) {
  if (!SameHost(from.host, to.host)) return false;
  if (from.secure == to.secure) return from.port == to.port;
  if (from.secure) return false;  // https to http
  // From http to https, port 80 may become 443 or stay 80, while 8080 may only stay 8080.
  return to.port == from.port || (from.port == kHttpPort && to.port == kHttpsPort);
}

}  // namespace hoplark::renew
