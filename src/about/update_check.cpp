#include "about/update_check.h"

#include "about/date_time_text.h"
#include "about/update_addresses.h"
#include "about/update_messages.h"

namespace hoplark::about {

void UpdateCheck::CheckForUpdates(UpdateCheckVariant variant) {
  if (!probeFindsWriteRights()) {
    ports_.messageBoxes.show(kRightsMessageText, kRightsMessageTitle, platform::kStopOk);
    return;
  }

  const std::string parameters =
      UpdaterParameters(settings_.updaterToken,
                        UpdateNotesAddress(settings_.websiteBase, MajorVersion(values_.gblVersion)),
                        values_.gblVersion, values_.gblProgramName);
  // By its full path: a bare name could start a planted program of that name.
  const auto updater = ports_.shell.open({.file = values_.gblAppPath + std::string(kUpdaterFileName),
                                          .parameters = parameters,
                                          .directory = values_.gblAppPath});
  if (platform::ShellOpenSucceeded(updater)) {
    endProgram();
    return;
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

void UpdateCheck::endProgram() {
  if (prepareToEnd_) prepareToEnd_();
  ports_.process.endProgramNow();
}

}  // namespace hoplark::about
