#include "renew/renew_texts.h"

namespace hoplark::renew {

namespace {

// After setup ran and failed, files may have been replaced: only the
// settings are known to be kept.
constexpr std::string_view kSettingsKept =
    "Your settings were kept. If Hoplark does not start, run its setup program from the release history page.";

}  // namespace

std::string KeptText(std::string_view runningVersion, InstallScope scope) {
  const std::string version(runningVersion);
  if (scope == InstallScope::Portable) return "Nothing was changed; this copy of Hoplark " + version + " is as it was.";
  return "Nothing was changed; Hoplark " + version + " is still installed.";
}

std::string UpToDateText(std::string_view runningVersion) {
  return "Hoplark " + std::string(runningVersion) + " is up to date.";
}

std::string_view ManifestRefusalText(ManifestVerdict verdict) {
  switch (verdict) {
    case ManifestVerdict::BadSignature:
      return "The update information is not signed by the makers of Hoplark, so it was not used.";
    case ManifestVerdict::Unreadable:
      return "The update information is signed but could not be read.";
    case ManifestVerdict::LaterFormat:
      return "The update information needs a newer Hoplark Update; the release history page has the newest "
             "release.";
    case ManifestVerdict::OtherProduct:
      return "The update information is for another program.";
    case ManifestVerdict::Expired:
      return "Couldn't confirm this is the newest release: the update information has expired.";
    case ManifestVerdict::OlderSerial:
      return "Couldn't confirm this is the newest release: the update information is older than information "
             "this computer has seen.";
    case ManifestVerdict::Newer:
    case ManifestVerdict::UpToDate:
      break;
  }
  return "The update information could not be used.";
}

std::string SetupExitText(int exitCode, std::string_view runningVersion, InstallScope scope) {
  switch (exitCode) {
    case 1:
      return "Setup was cancelled, or the administrator's consent was not given. " + KeptText(runningVersion, scope);
    case 2:
      return "Setup could not finish, perhaps because security software blocked it or Hoplark's files were in "
             "use. " + std::string(kSettingsKept);
    case 3:
      return "Setup refused, because Hoplark is also installed in the other way (for everyone or for this user "
             "alone). " + KeptText(runningVersion, scope);
    default:
      return "Setup ended with exit code " + std::to_string(exitCode) + ". " + std::string(kSettingsKept);
  }
}

std::string SetupStillRunningText(std::string_view latestVersion) {
  return "Setup has not finished after " + std::to_string(kLongestSetupMinutes) +
         " minutes and may still be running, so Hoplark Update stopped waiting for it. Your settings were kept, "
         "but Hoplark's files may have changed. When setup has ended, check which version of Hoplark is "
         "installed; if it is not " + std::string(latestVersion) +
         ", run its setup program again from the release history page. Hoplark was not started again while "
         "setup may be replacing its files: if it is not running once setup has ended, start it from the Start "
         "menu.";
}

}  // namespace hoplark::renew
