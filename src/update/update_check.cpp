#include "update/update_check.h"

#include "update/date_time_text.h"
#include "update/update_addresses.h"
#include "update/update_messages.h"

namespace hoplark::update {

void UpdateCheck::CheckForUpdates(UpdateCheckVariant variant) {
  switch (startUpdater(probeFindsWriteRights())) {
    case Handover::Started:
      endProgram();
      return;
    case Handover::Declined:
      return;
    case Handover::Refused:
      ports_.messageBoxes.show(kRightsMessageText, kRightsMessageTitle, platform::kStopOk);
      return;
    case Handover::NotStarted:
      break;
  }

  const std::string historyAddress = ReleaseHistoryAddress(settings_.websiteBase);
  const auto history = ports_.shell.open(
      {.file = historyAddress, .ownedByHostWindow = variant == UpdateCheckVariant::Standard});
  if (!platform::ShellOpenSucceeded(history)) {
    ports_.messageBoxes.show(BrowserMessageText(historyAddress), kBrowserMessageTitle, platform::kStopOk);
    return;
  }

  const auto opening = variant == UpdateCheckVariant::Standard ? VersionQuestionOpening::YouCurrentHave
                                                               : VersionQuestionOpening::YouCurrentlyHave;
  const int answer =
      ports_.messageBoxes.show(VersionQuestionText(opening, values_.gblProgramName, values_.gblVersion),
                               kVersionQuestionTitle, platform::kQuestionYesNo);
  if (answer == platform::kAnswerNo) endProgram();
}

// Only the lookup decides: a probe left by an earlier run that could not be
// overwritten still proves the folder writable.
bool UpdateCheck::probeFindsWriteRights() {
  const std::string probe = values_.gblAppPath + std::string(kProbeFileName);
  ports_.textFiles.writeText(probe, DateTimeText(ports_.clock.localNow()));
  if (!ports_.fileSystem.fileExists(probe)) return false;
  ports_.fileSystem.deleteFile(probe);
  return true;
}

UpdateCheck::Handover UpdateCheck::startUpdater(bool folderWritable) {
  const std::string parameters =
      UpdaterParameters(settings_.updaterToken,
                        UpdateNotesAddress(settings_.websiteBase, MajorVersion(values_.gblVersion)),
                        values_.gblVersion, values_.gblProgramName);
  // By its full path: a bare name could start a planted program of that name.
  const platform::ShellOpenRequest start{.file = values_.gblAppPath + std::string(kUpdaterFileName),
                                         .parameters = parameters,
                                         .directory = values_.gblAppPath};
  if (!folderWritable) return startUpdaterElevated(start);
  return platform::ShellOpenSucceeded(ports_.shell.open(start)) ? Handover::Started : Handover::NotStarted;
}

// A machine-wide install lies in a folder that only an administrator may
// change, so the updater has to run elevated there.
UpdateCheck::Handover UpdateCheck::startUpdaterElevated(const platform::ShellOpenRequest& start) {
  // Asking for consent to start a program that is not there would be asking
  // for nothing.
  if (!ports_.fileSystem.fileExists(start.file)) return Handover::NotStarted;
  switch (ports_.shell.startElevated(start)) {
    case platform::ElevatedStart::Started:
      return Handover::Started;
    case platform::ElevatedStart::Cancelled:
      return Handover::Declined;
    case platform::ElevatedStart::NotFound:
    case platform::ElevatedStart::NotStartable:
      return Handover::NotStarted;
    case platform::ElevatedStart::Failed:
      break;
  }
  return Handover::Refused;
}

void UpdateCheck::endProgram() {
  if (prepareToEnd_) prepareToEnd_();
  ports_.process.endProgramNow();
}

}  // namespace hoplark::update
