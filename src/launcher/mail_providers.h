#pragma once

#include <span>
#include <string_view>

namespace hoplark::launcher {

// A mail provider whose customers have personal home pages: an e-mail address
// at `mailDomain` leads to `addressPrefix` followed by the user part.
struct MailProvider {
  std::string_view mailDomain;     // lower case
  std::string_view addressPrefix;  // scheme, host and the start of the path
};

// The providers in the order in which they are tested.
std::span<const MailProvider> MailProviders();

}  // namespace hoplark::launcher
