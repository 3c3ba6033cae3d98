/*
 * Checks which redirects may be followed, judged by the scheme, host and port of both ends. The
 * host must stay the same, and the only change of scheme allowed is from http to https.
 */
#include "renew/redirect_rule.h"

#include <gtest/gtest.h>

#include <vector>

namespace hoplark::renew {
namespace {

TEST(RedirectRuleTest, OnlyTheSameHostAndNeverDownFromHttps) {
  const Origin http{false, L"www.hoplark.example", 80};
  const Origin https{true, L"www.hoplark.example", 443};
  // The same port under both schemes separates the rule on ports from the rule on schemes.
  const Origin http8080{false, L"www.hoplark.example", 8080}, https8080{true, L"www.hoplark.example", 8080};
  const Origin http8443{false, L"www.hoplark.example", 8443}, https8443{true, L"www.hoplark.example", 8443};
  const Origin otherCase{false, L"WWW.Hoplark.Example", 80}, otherHost{false, L"hoplark.example", 80};
  const Origin otherHttpsHost{true, L"cdn.example", 443}, longerHost{false, L"www.hoplark.example.evil", 80};
  struct Case {
    const char* what;
    Origin from;
    Origin to;
    bool followed;
  };
  // An upgrade to https is followed from 80 to 443 or on an unchanged port, as 8080 to 8080; 80 to
  // 8443 and 8080 to 443 are refused. Hosts are compared whole and without regard to letter case,
  // so a host that merely begins with the right name fails.
  const std::vector<Case> cases{
      {"the same origin", http, http, true},
      {"the same https origin", https, https, true},
      {"the host in other letter cases", http, otherCase, true},
      {"http to https, default ports", http, https, true},
      {"http to https on the same port", http8080, https8080, true},
      {"https to http", https, http, false},
      {"https to http on the same port", https8443, http8443, false},
      {"http to https on another port", http, https8443, false},
      {"http from another port to https's default", http8080, https, false},
      {"http to another port", http, http8080, false},
      {"https to another port", https, https8443, false},
      {"another host", http, otherHost, false},
      {"another host on https", http, otherHttpsHost, false},
      {"a longer host", http, longerHost, false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(RedirectKeepsOrigin(row.from, row.to), row.followed);
  }
}

}  // namespace
}  // namespace hoplark::renew
