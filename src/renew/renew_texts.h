#pragma once

#include <string>
#include <string_view>

#include "renew/install_scope.h"
#include "renew/manifest_check.h"
#include "renew/ports/setup_program.h"

namespace hoplark::renew {

// What a failure left as it was, closing every failure text:
// "Nothing was changed; Hoplark 1.0.0 is still installed."
std::string KeptText(std::string_view runningVersion, InstallScope scope);

// "Hoplark 1.0.0 is up to date."
std::string UpToDateText(std::string_view runningVersion);

// Why a manifest other than Newer or UpToDate was not used (one sentence,
// without what was kept).
std::string_view ManifestRefusalText(ManifestVerdict verdict);

// What setup's exit code says, each code its own text, with what was kept:
// 1 cancelled (or consent declined), 2 not done, 3 installed in the other
// scope, anything else by its number. 0 (done) is not a failure.
std::string SetupExitText(int exitCode, std::string_view runningVersion, InstallScope scope);

// Setup has not ended within the updater's time and was left running: it
// may still finish, so nothing is said to be unchanged.
std::string SetupStillRunningText(std::string_view latestVersion);

}  // namespace hoplark::renew
