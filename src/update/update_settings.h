#pragma once

#include <string>

namespace hoplark::update {

// What the update check needs of the maker: fixed at build time in the
// program, chosen freely by tests.
struct UpdateSettings {
  std::string websiteBase;   // scheme and host, no trailing slash
  std::string updaterToken;  // 12 decimal digits, first field for the updater
};

// The settings this build was configured with (HOPLARK_WEBSITE_BASE and
// HOPLARK_UPDATER_TOKEN).
UpdateSettings BuiltInUpdateSettings();

}  // namespace hoplark::update
