#pragma once

#include <string>
#include <string_view>

#include "hoplark_shared_names.h"
#include "platform/running_program.h"

namespace hoplark::host {

inline constexpr std::string_view kProgramName = shared::kProgramName;

// "major.minor.revision", each a decimal number without leading zeros.
std::string VersionText(const platform::VersionNumbers& version);

}  // namespace hoplark::host
