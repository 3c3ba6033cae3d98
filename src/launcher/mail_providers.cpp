#include "launcher/mail_providers.h"

#include <array>

namespace hoplark::launcher {

std::span<const MailProvider> MailProviders() {
  static constexpr std::array<MailProvider, 5> kProviders{{
      {"compuserve.com", "http://ourworld.compuserve.com/homepages/"},
      {"aol.com", "http://members.aol.com/"},
      {"mindspring.com", "http://www.mindspring.com/~"},
      {"juno.com", "http://www.homestead.com/"},  // Juno's members live on Homestead
      {"earthlink.net", "http://home.earthlink.net/~"},
  }};
  return kProviders;
}

}  // namespace hoplark::launcher
