#include "program/program_identity.h"

namespace hoplark::host {

std::string VersionText(const platform::VersionNumbers& version) {
  return std::to_string(version.major) + "." + std::to_string(version.minor) + "." +
         std::to_string(version.revision);
}

}  // namespace hoplark::host
