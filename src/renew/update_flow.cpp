#include "renew/update_flow.h"

#include <algorithm>

#include "renew/manifest_check.h"
#include "renew/manifest_site.h"
#include "renew/renew_texts.h"
#include "update/update_addresses.h"
#include "update/updater_parameters.h"

namespace hoplark::renew {

namespace {

// What the user reads when a file of the site could not be read.
UpdateResult FetchFailure(FetchStatus status, const std::string& kept, const std::string& historyPage) {
  switch (status) {
    case FetchStatus::Cancelled:
      return {UpdateEnding::Cancelled, {}, {}};
    case FetchStatus::Offline:
      return {UpdateEnding::Offline,
              "Hoplark Update could not reach the Hoplark web site. Check the connection and try again. " + kept,
              historyPage};
    case FetchStatus::NotFound:
    case FetchStatus::TooLarge:
    case FetchStatus::Done:
      break;
  }
  return {UpdateEnding::SiteUnreadable, "The update information on the Hoplark web site could not be read. " + kept,
          historyPage};
}

}  // namespace

UpdateResult UpdateFlow::run(std::string_view parameters) {
  auto result = check(parameters);
  // A setup left running still runs from its download and may be replacing
  // Hoplark's files: its file is not deleted under it, and the old Hoplark
  // is not started beside it (setup's own start, or the user's, follows).
  if (result.ending != UpdateEnding::SetupStillRunning) {
    ports_.setup.discard();
    startHoplarkAgain(result);
  }
  if (!result.text.empty()) ports_.view.showEnding(result.text, result.historyPage);
  return result;
}

void UpdateFlow::startHoplarkAgain(UpdateResult& result) {
  // Hoplark ended itself to let the updater work; the user is never left
  // without it. One that is running already (it never ended, or setup
  // started it) is left alone.
  if (ports_.hoplark.isRunning()) return;
  if (!ports_.hoplark.startAsSignedInUser() && !result.text.empty()) {
    result.text += " Hoplark could not be started again: start it from the Start menu.";
  }
}

UpdateResult UpdateFlow::check(std::string_view parameters) {
  const auto parsed = update::ParseUpdaterParameters(parameters, token_);
  if (!parsed.request) {
    return {UpdateEnding::BadParameters,
            "Hoplark Update cannot run: " + std::string(update::ParameterFaultText(parsed.fault)) +
                ". Nothing was changed.",
            {}};
  }
  const auto& request = *parsed.request;
  const auto running = std::max(*update::ParseVersionNumber(request.version), ownVersion_.value_or(update::VersionNumber{}));
  const auto historyPage = update::ReleaseHistoryAddress(request.websiteBase);
  const auto scope = ScopeOfFolder(ports_.records.updaterFolder(), ports_.records.installFolder(InstallScope::Machine),
                                   ports_.records.installFolder(InstallScope::User));
  const auto kept = KeptText(request.version, scope);
  ports_.view.showChecking();

  if (!ports_.signatures.hasPublicKey()) {
    return {UpdateEnding::NoPublicKey,
            "This copy of Hoplark Update cannot check for updates: it was built without the key that proves an "
            "update is genuine. The release history page shows the newest release. " + kept,
            historyPage};
  }

  const auto manifest = ports_.site.fetch(ManifestAddress(request.websiteBase, request.major), kLargestManifest);
  if (manifest.status != FetchStatus::Done) return FetchFailure(manifest.status, kept, historyPage);
  const auto signature = ports_.site.fetch(SignatureAddress(request.websiteBase, request.major), kLargestSignature);
  if (signature.status != FetchStatus::Done) return FetchFailure(signature.status, kept, historyPage);

  const auto judgement = JudgeManifest(manifest.bytes, signature.bytes, ports_.signatures, running,
                                       ports_.clock.utcToday(), ports_.serials.lastAccepted());
  if (!judgement.manifest) {
    return {UpdateEnding::ManifestRefused, std::string(ManifestRefusalText(judgement.verdict)) + " " + kept,
            historyPage};
  }
  const auto& latest = *judgement.manifest;
  ports_.serials.remember(latest.serial);
  if (judgement.verdict == ManifestVerdict::UpToDate) {
    return {UpdateEnding::UpToDate, UpToDateText(running.text()), {}};
  }

  // The notes reach the window only when they are the ones the manifest names.
  const auto notes = ports_.site.fetch(request.notesAddress, kLargestNotes);
  if (notes.status != FetchStatus::Done) return FetchFailure(notes.status, kept, historyPage);
  if (ports_.digest.sha256(notes.bytes) != latest.notesSha256) {
    return {UpdateEnding::NotesRefused,
            "The update notes do not match the signed update information, so they were not shown. " + kept,
            historyPage};
  }

  const auto latestText = latest.version.text();
  if (scope == InstallScope::Portable) {
    // No install owns this folder: setup would install elsewhere and leave
    // this copy as it is, so the user is shown where to get the release.
    ports_.view.showNotesForPortableCopy(request.version, latestText, notes.bytes, historyPage);
    return {UpdateEnding::PortableCopy, {}, {}};
  }
  if (ports_.view.offer(request.version, latestText, notes.bytes) != OfferAnswer::Install) {
    return {UpdateEnding::NotNow, {}, {}};
  }

  ports_.view.showDownloading();
  const auto download = ports_.setup.download(request.websiteBase + latest.setupPath, latest.setupSize);
  if (download.status == FetchStatus::TooLarge ||
      (download.status == FetchStatus::Done &&
       (download.size != latest.setupSize || download.sha256 != latest.setupSha256))) {
    return {UpdateEnding::SetupRefused,
            "The downloaded setup program does not match the signed update information, so it was deleted and "
            "not run. " + kept,
            historyPage};
  }
  if (download.status != FetchStatus::Done) return FetchFailure(download.status, kept, historyPage);
  if (!ports_.setup.signedByTheUpdatersPublisher()) {
    return {UpdateEnding::SetupRefused,
            "The downloaded setup program is not signed by the makers of Hoplark, so it was deleted and not run. " +
                kept,
            historyPage};
  }

  if (!ports_.view.showInstalling()) return {UpdateEnding::Cancelled, {}, {}};
  if (!ports_.hoplark.waitForEnd()) {
    return {UpdateEnding::HoplarkStillRunning,
            "Hoplark is still running, so the update was not installed. Close Hoplark and try again. " + kept, {}};
  }
  const auto ran = ports_.setup.run(std::string(SetupArguments(scope)));
  if (ran.outcome == SetupOutcome::NotStarted) {
    return {UpdateEnding::SetupNotStarted,
            "The downloaded setup program could not be started, perhaps because security software blocked or "
            "removed it. " + kept,
            historyPage};
  }
  if (ran.outcome == SetupOutcome::StillRunning) {
    return {UpdateEnding::SetupStillRunning, SetupStillRunningText(latestText), historyPage};
  }
  if (ran.exitCode != 0) {
    return {UpdateEnding::SetupFailed, SetupExitText(ran.exitCode, request.version, scope), historyPage};
  }
  return {UpdateEnding::Installed, "Hoplark " + latestText + " is installed.", {}};
}

}  // namespace hoplark::renew
