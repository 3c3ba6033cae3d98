#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "renew/ports/accepted_serials.h"
#include "renew/ports/content_digest.h"
#include "renew/ports/hoplark_process.h"
#include "renew/ports/install_records.h"
#include "renew/ports/renew_view.h"
#include "renew/ports/setup_program.h"
#include "renew/ports/signature_check.h"
#include "renew/ports/site_reader.h"

// Fakes of the updater's ports: a release site in memory, a stand-in digest
// and signature that change with every byte, and a Hoplark process that
// records whether it was started again.
namespace hoplark::fakes {

// 64 hexadecimal digits that change with every byte of `bytes` (four FNV-1a
// sums with different seeds): not SHA-256, but enough to tell bytes apart.
inline std::string FakeSha256(std::string_view bytes) {
  std::string hex;
  for (std::uint64_t seed = 1; seed <= 4; ++seed) {
    std::uint64_t hash = 1469598103934665603ull ^ seed;
    for (const unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
    char part[17];
    std::snprintf(part, sizeof part, "%016llx", static_cast<unsigned long long>(hash));
    hex += part;
  }
  return hex;
}

// The signature of `message` by the fake's one key.
// 64 bytes, as a real signature is.
inline std::string FakeSign(std::string_view message) { return FakeSha256("the key:" + std::string(message)); }

class FakeContentDigest final : public renew::ContentDigest {
 public:
  std::string sha256(std::string_view bytes) override { return FakeSha256(bytes); }
};

class FakeSignatureCheck final : public renew::SignatureCheck {
 public:
  bool hasPublicKey() override { return hasKey; }
  bool verify(std::string_view message, std::string_view signature) override {
    ++verified;
    return hasKey && signature == FakeSign(message);
  }
  bool hasKey = true;
  int verified = 0;
};

class FakeAcceptedSerials final : public renew::AcceptedSerials {
 public:
  std::optional<std::uint64_t> lastAccepted() override { return last; }
  void remember(std::uint64_t serial) override { last = serial; }
  std::optional<std::uint64_t> last;
};

// Answers each address from `files`; any other address is NotFound. A
// scripted status for an address wins over its file.
class FakeSiteReader final : public renew::SiteReader {
 public:
  renew::Fetched fetch(const std::string& address, std::size_t largest) override {
    asked.push_back(address);
    if (const auto status = statuses.find(address); status != statuses.end()) return {status->second, {}};
    const auto file = files.find(address);
    if (file == files.end()) return {renew::FetchStatus::NotFound, {}, "HTTP status 404"};
    if (file->second.size() > largest) return {renew::FetchStatus::TooLarge, {}};
    return {renew::FetchStatus::Done, file->second};
  }
  std::map<std::string, std::string> files;
  std::map<std::string, renew::FetchStatus> statuses;
  std::vector<std::string> asked;
};

class FakeSetupProgram final : public renew::SetupProgram {
 public:
  renew::DownloadedSetup download(const std::string& address, std::uint64_t exactSize) override {
    downloaded = address;
    if (status != renew::FetchStatus::Done) {
      return {status, 0, {}, status == renew::FetchStatus::Offline ? "WinHTTP error 12029" : ""};
    }
    if (bytes.size() > exactSize) return {renew::FetchStatus::TooLarge, 0, {}};
    held = true;
    return {renew::FetchStatus::Done, bytes.size(), FakeSha256(bytes)};
  }
  renew::SetupRun run(const std::string& arguments) override {
    ranWith = arguments;
    ranWhileHeld = held;
    if (stillRunning) return {renew::SetupOutcome::StillRunning};
    if (!exitCode) return {renew::SetupOutcome::NotStarted};
    return {renew::SetupOutcome::Ended, *exitCode};
  }
  bool signedByTheUpdatersPublisher() override { return samePublisher; }
  std::string signerDetail() const override { return samePublisher ? "" : "WinVerifyTrust 0x800B0100 for the setup"; }
  void discard() override { held = false; }

  std::string bytes = "the setup program of the new release";
  renew::FetchStatus status = renew::FetchStatus::Done;
  std::optional<int> exitCode = 0;  // nothing: not started
  bool stillRunning = false;        // not ended in the updater's time
  bool samePublisher = true;
  std::optional<std::string> downloaded;
  std::optional<std::string> ranWith;
  bool ranWhileHeld = false;
  bool held = false;
};

class FakeInstallRecords final : public renew::InstallRecords {
 public:
  std::optional<std::string> installFolder(renew::InstallScope scope) override {
    return scope == renew::InstallScope::Machine ? machine : user;
  }
  std::string updaterFolder() override { return own; }
  std::optional<std::string> machine = R"(C:\Program Files\Hoplark)";
  std::optional<std::string> user;
  std::string own = R"(C:\Program Files\Hoplark\)";
};

class FakeHoplarkProcess final : public renew::HoplarkProcess {
 public:
  bool isRunning() override { return running; }
  bool waitForEnd() override { return !(running = stillRunningAfterWait); }
  bool startAsSignedInUser() override {
    ++starts;
    running = startSucceeds;
    return startSucceeds;
  }
  bool running = false;  // Hoplark ended itself before starting the updater
  bool stillRunningAfterWait = false;
  bool startSucceeds = true;
  int starts = 0;
};

// Answers the offer as told and records the pages in order.
class FakeRenewView final : public renew::RenewView {
 public:
  void showChecking() override { pages.push_back("checking"); }
  renew::OfferAnswer offer(const std::string& running, const std::string& latest,
                           const std::string& notesRtf) override {
    pages.push_back("offer " + running + " -> " + latest);
    shownNotes = notesRtf;
    return answer;
  }
  void showNotesForPortableCopy(const std::string& running, const std::string& latest, const std::string& notesRtf,
                                const std::string& downloadPage) override {
    pages.push_back("portable " + running + " -> " + latest + " at " + downloadPage);
    shownNotes = notesRtf;
  }
  void showDownloading() override { pages.push_back("downloading"); }
  bool showInstalling() override {
    pages.push_back("installing");
    return !cancelledAsTheDownloadEnded;
  }
  void showEnding(const std::string& text, const std::string& historyPage) override {
    pages.push_back("ending");
    endingText = text;
    endingHistoryPage = historyPage;
  }
  renew::OfferAnswer answer = renew::OfferAnswer::Install;
  bool cancelledAsTheDownloadEnded = false;
  std::vector<std::string> pages;
  std::optional<std::string> shownNotes;
  std::string endingText;
  std::string endingHistoryPage;
};

}  // namespace hoplark::fakes
