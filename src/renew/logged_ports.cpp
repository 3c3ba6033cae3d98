/*
 * The calls defined here go on to the wrapped port, and their results come back to the caller
 * unchanged. Where a line is written before the call, as for a download, a setup run or an offer,
 * the log already shows the step while it is still going on. Where the text needs the result, the
 * line is written afterwards.
 */
#include "renew/logged_ports.h"

namespace hoplark::renew {

namespace {

std::string_view StatusName(FetchStatus status) {
  switch (status) {
    case FetchStatus::Done: return "done";
    case FetchStatus::Offline: return "offline";
    case FetchStatus::NotFound: return "not found";
    case FetchStatus::TooLarge: return "too large";
    case FetchStatus::Cancelled: return "cancelled";
  }
  return "unknown";
}

std::string_view YesNo(bool value) { return value ? "yes" : "no"; }

// Puts the detail in brackets behind the line: "download: offline" with the detail "timeout"
// becomes "download: offline (timeout)". An empty detail leaves no empty brackets.
std::string WithDetail(std::string line, const std::string& detail) {
  return detail.empty() ? line : line + " (" + detail + ")";
}

}  // namespace

Fetched LoggedSiteReader::fetch(const std::string& address, std::size_t largest) {
  auto fetched = inner_.fetch(address, largest);
  std::string line = "read " + address + ": " + std::string(StatusName(fetched.status));
  // Only Done comes with a body, so a failed read shows its status and detail but no size.
  if (fetched.status == FetchStatus::Done) line += ", " + std::to_string(fetched.bytes.size()) + " bytes";
  log_.write(WithDetail(line, fetched.detail));
  return fetched;
}

DownloadedSetup LoggedSetupProgram::download(const std::string& address, std::uint64_t exactSize) {
  // The expected size is logged first and the size that arrived after the download, so the two can
  // be compared in the log.
  log_.write("download " + address + ", expecting " + std::to_string(exactSize) + " bytes");
  auto downloaded = inner_.download(address, exactSize);
  std::string line = "download: " + std::string(StatusName(downloaded.status));
  // The size and the hash are filled only when Done; logged for a failure, they would look like a
  // real result.
  if (downloaded.status == FetchStatus::Done) {
    line += ", " + std::to_string(downloaded.size) + " bytes, SHA-256 " + downloaded.sha256;
  }
  log_.write(WithDetail(line, downloaded.detail));
  return downloaded;
}

SetupRun LoggedSetupProgram::run(const std::string& arguments) {
  log_.write("setup " + arguments + ": starting");
  // Blocks until setup has ended or the waiting limit has passed, which is why the "starting" line
  // comes first.
  const auto ran = inner_.run(arguments);
  switch (ran.outcome) {
    case SetupOutcome::NotStarted:
      log_.write("setup: not started");
      break;
    case SetupOutcome::StillRunning:
      log_.write("setup: still running after " + std::to_string(kLongestSetupMinutes) + " minutes, left running");
      break;
    case SetupOutcome::Ended:
      // The exit code counts only for Ended. In the other cases it may still be its initial 0,
      // which would read like a success, so those lines leave it out.
      log_.write("setup: exit code " + std::to_string(ran.exitCode));
      break;
  }
  return ran;
}

bool LoggedSetupProgram::signedByTheUpdatersPublisher() {
  const bool same = inner_.signedByTheUpdatersPublisher();
  const std::string line = "setup signed by the updater's publisher: " + std::string(YesNo(same));
  // signerDetail explains the last check that came out false, so it is asked for only then and
  // after the check itself.
  log_.write(same ? line : WithDetail(line, inner_.signerDetail()));
  return same;
}

bool LoggedHoplarkProcess::isRunning() {
  const bool running = inner_.isRunning();
  log_.write("Hoplark running: " + std::string(YesNo(running)));
  return running;
}

bool LoggedHoplarkProcess::waitForEnd() {
  // False means that the time limit passed while Hoplark was still there, hence "still running"
  // and not "no".
  const bool ended = inner_.waitForEnd();
  log_.write("waited for Hoplark to end: " + std::string(ended ? "ended" : "still running"));
  return ended;
}

bool LoggedHoplarkProcess::startAsSignedInUser() {
  const bool started = inner_.startAsSignedInUser();
  log_.write("Hoplark started as the signed-in user: " + std::string(YesNo(started)));
  return started;
}

std::optional<std::uint64_t> LoggedAcceptedSerials::lastAccepted() {
  const auto last = inner_.lastAccepted();
  // "none" keeps a missing record apart from a serial of 0. It also stands for a record that could
  // not be read.
  log_.write("last accepted serial: " + (last ? std::to_string(*last) : std::string("none")));
  return last;
}

void LoggedAcceptedSerials::remember(std::uint64_t serial) {
  // The inner call reports no failure, so this line says that the serial was accepted, not that it
  // was stored.
  log_.write("accepted serial " + std::to_string(serial));
  inner_.remember(serial);
}

void LoggedRenewView::showChecking() {
  log_.write("page: checking");
  inner_.showChecking();
}

OfferAnswer LoggedRenewView::offer(const std::string& runningVersion, const std::string& latestVersion,
                                   const std::string& notesRtf) {
  log_.write("page: offer " + runningVersion + " -> " + latestVersion + ", notes of " +
             std::to_string(notesRtf.size()) + " bytes");
  // Returns only with the user's answer, so the offer line stands alone in the log while the user
  // decides.
  const auto answer = inner_.offer(runningVersion, latestVersion, notesRtf);
  log_.write(answer == OfferAnswer::Install ? "answer: install" : "answer: not now");
  return answer;
}

void LoggedRenewView::showNotesForPortableCopy(const std::string& runningVersion, const std::string& latestVersion,
                                               const std::string& notesRtf, const std::string& downloadPage) {
  log_.write("page: portable copy " + runningVersion + " -> " + latestVersion + ", notes of " +
             std::to_string(notesRtf.size()) + " bytes, download page " + downloadPage);
  inner_.showNotesForPortableCopy(runningVersion, latestVersion, notesRtf, downloadPage);
  // The inner call comes back when the user closes the window, so this line marks that moment.
  log_.write("page closed");
}

void LoggedRenewView::showDownloading() {
  log_.write("page: downloading");
  inner_.showDownloading();
}

bool LoggedRenewView::showInstalling() {
  // Called before logging, because the text depends on the result. False is a cancel that came too
  // late to stop the download, and it must reach the caller so that setup is not run.
  const bool shown = inner_.showInstalling();
  log_.write(shown ? "page: installing" : "page: not installing, cancelled as the download ended");
  return shown;
}

void LoggedRenewView::showEnding(const std::string& text, const std::string& historyPage) {
  // Logs the text that the user is shown, but not the history page.
  log_.write("page: ending: " + text);
  inner_.showEnding(text, historyPage);
  log_.write("page closed");
}

}  // namespace hoplark::renew
