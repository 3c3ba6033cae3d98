#include "renew/update_flow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fakes/fake_dates.h"
#include "fakes/fake_renew.h"

namespace hoplark::renew {
namespace {

constexpr std::string_view kToken = "123456789012";
const std::string kBase = "http://www.hoplark.example";
const std::string kParameters = "123456789012 | http://www.hoplark.example/hlk/update/v1.rtf | 1.0.0 | Hoplark";
const std::string kKept = "Nothing was changed; Hoplark 1.0.0 is still installed.";

// An installed Hoplark 1.0.0 for everyone that ended itself to start the
// updater, and a site offering 1.2.0 with notes and a setup program.
struct UpdateScenario {
  UpdateScenario() {
    site.files[kBase + "/hlk/update/v1.rtf"] = notes;
    signManifest(Manifest("1.2.0", 7, "2027-06-14"));
  }

  std::string Manifest(const std::string& version, unsigned serial, const std::string& expires) const {
    return "format=1\nproduct=Hoplark\nserial=" + std::to_string(serial) + "\nissued=2026-12-01\nexpires=" +
           expires + "\nversion=" + version + "\nsetup=/hlk/download/hoplark-setup-" + version +
           ".exe\nsetup-size=" + std::to_string(setup.bytes.size()) + "\nsetup-sha256=" +
           fakes::FakeSha256(setup.bytes) + "\nnotes-sha256=" + fakes::FakeSha256(notes) + "\n";
  }
  void signManifest(const std::string& manifest) {
    site.files[kBase + "/hlk/update/v1.txt"] = manifest;
    site.files[kBase + "/hlk/update/v1.sig"] = fakes::FakeSign(manifest);
  }

  UpdateResult RunUpdater(const std::string& parameters = kParameters) {
    UpdateFlow flow({view, site, digest, signatures, serials, records, setup, hoplark, clock}, std::string(kToken),
                    ownVersion);
    return flow.run(parameters);
  }

  std::string notes = "{\\rtf1 Hoplark 1.2.0: faster.}";
  std::string ownVersion = "1.0.0";  // the updater's
  fakes::FakeRenewView view;
  fakes::FakeSiteReader site;
  fakes::FakeContentDigest digest;
  fakes::FakeSignatureCheck signatures;
  fakes::FakeAcceptedSerials serials;
  fakes::FakeInstallRecords records;
  fakes::FakeSetupProgram setup;
  fakes::FakeHoplarkProcess hoplark;
  fakes::FakeClock clock;  // 2026-12-15
};

struct UpdateFlowTest : ::testing::Test, UpdateScenario {};

TEST_F(UpdateFlowTest, InstallsTheNewerReleaseInTheMachineScopeAndStartsItAsTheUser) {
  const auto result = RunUpdater();
  EXPECT_EQ(result.ending, UpdateEnding::Installed);
  EXPECT_EQ(view.pages, (std::vector<std::string>{"checking", "offer 1.0.0 -> 1.2.0", "downloading", "installing",
                                                  "ending"}));
  EXPECT_EQ(view.shownNotes, notes);
  EXPECT_EQ(setup.downloaded, kBase + "/hlk/download/hoplark-setup-1.2.0.exe");
  EXPECT_EQ(setup.ranWith, "/S /AllUsers");
  EXPECT_TRUE(setup.ranWhileHeld);
  EXPECT_FALSE(setup.held);  // deleted once setup has run
  EXPECT_EQ(hoplark.starts, 1);
  EXPECT_EQ(view.endingText, "Hoplark 1.2.0 is installed.");
  EXPECT_EQ(serials.last, 7u);
}

TEST_F(UpdateFlowTest, AnInstallForTheUserAloneRunsSetupForTheUser) {
  records.machine.reset();
  records.own = R"(C:\Users\Ann\AppData\Local\Programs\Hoplark\)";
  records.user = R"(C:\Users\Ann\AppData\Local\Programs\Hoplark)";
  EXPECT_EQ(RunUpdater().ending, UpdateEnding::Installed);
  EXPECT_EQ(setup.ranWith, "/S /CurrentUser");
}

TEST_F(UpdateFlowTest, AsksNothingOfTheNetworkForBadParameters) {
  for (const std::string parameters :
       {"", "999999999999 | http://www.hoplark.example/hlk/update/v1.rtf | 1.0.0 | Hoplark",
        "123456789012 | http://www.hoplark.example/hlk/update/v2.rtf | 1.0.0 | Hoplark"}) {
    SCOPED_TRACE(parameters);
    site.asked.clear();
    hoplark.running = false;  // started again by the run before
    hoplark.starts = 0;
    const auto result = RunUpdater(parameters);
    EXPECT_EQ(result.ending, UpdateEnding::BadParameters);
    EXPECT_TRUE(site.asked.empty());
    EXPECT_EQ(hoplark.starts, 1);
    EXPECT_TRUE(result.text.ends_with("Nothing was changed."));
  }
}

// Every ending that installs nothing starts the old Hoplark again, leaves
// no download behind, and says what was kept.
TEST_F(UpdateFlowTest, EveryEndingThatInstallsNothingStartsTheOldHoplarkAgain) {
  struct Case {
    std::string what;
    std::function<void(UpdateScenario&)> arrange;
    UpdateEnding ending;
    std::string textBegins;  // empty: no last page
  };
  const std::string manifest = kBase + "/hlk/update/v1.txt";
  const std::string signature = kBase + "/hlk/update/v1.sig";
  const std::vector<Case> cases{
      {"a build without the public key", [](auto& t) { t.signatures.hasKey = false; }, UpdateEnding::NoPublicKey,
       "This copy of Hoplark Update cannot check"},
      {"offline", [&](auto& t) { t.site.statuses[manifest] = FetchStatus::Offline; }, UpdateEnding::Offline,
       "Hoplark Update could not reach"},
      {"no manifest on the site", [&](auto& t) { t.site.files.erase(manifest); }, UpdateEnding::SiteUnreadable,
       "The update information on the Hoplark web site could not be read."},
      {"cancelled while checking", [&](auto& t) { t.site.statuses[signature] = FetchStatus::Cancelled; },
       UpdateEnding::Cancelled, ""},
      {"a flipped byte in the manifest", [&](auto& t) { t.site.files[manifest][20] ^= 0x01; },
       UpdateEnding::ManifestRefused, "The update information is not signed"},
      {"a manifest signed by another key", [&](auto& t) { t.site.files[signature] = fakes::FakeSign("other"); },
       UpdateEnding::ManifestRefused, "The update information is not signed"},
      {"an expired manifest", [](auto& t) { t.signManifest(t.Manifest("1.2.0", 7, "2026-12-14")); },
       UpdateEnding::ManifestRefused, "Couldn't confirm this is the newest release: the update information has"},
      {"a lower serial than the last accepted", [](auto& t) { t.serials.last = 8; }, UpdateEnding::ManifestRefused,
       "Couldn't confirm this is the newest release: the update information is older"},
      {"up to date", [](auto& t) { t.signManifest(t.Manifest("1.0.0", 7, "2027-06-14")); }, UpdateEnding::UpToDate,
       "Hoplark 1.0.0 is up to date."},
      // Parameters that name a lower version than the updater's own (an
      // elevated run started with them) make no older release acceptable.
      {"the updater's own version newer than the offer", [](auto& t) { t.ownVersion = "1.3.0"; },
       UpdateEnding::UpToDate, "Hoplark 1.3.0 is up to date."},
      {"the updater's own version the offer's", [](auto& t) { t.ownVersion = "1.2.0"; }, UpdateEnding::UpToDate,
       "Hoplark 1.2.0 is up to date."},
      {"a flipped byte in the notes", [](auto& t) { t.site.files[kBase + "/hlk/update/v1.rtf"][3] ^= 0x01; },
       UpdateEnding::NotesRefused, "The update notes do not match"},
      {"not now", [](auto& t) { t.view.answer = OfferAnswer::NotNow; }, UpdateEnding::NotNow, ""},
      {"a portable copy", [](auto& t) { t.records.own = R"(D:\Tools\Hoplark\)"; }, UpdateEnding::PortableCopy, ""},
      {"cancelled while downloading", [](auto& t) { t.setup.status = FetchStatus::Cancelled; },
       UpdateEnding::Cancelled, ""},
      {"cancelled as the download ended", [](auto& t) { t.view.cancelledAsTheDownloadEnded = true; },
       UpdateEnding::Cancelled, ""},
      {"offline while downloading", [](auto& t) { t.setup.status = FetchStatus::Offline; }, UpdateEnding::Offline,
       "Hoplark Update could not reach"},
      {"a flipped byte in the setup", [](auto& t) { t.setup.bytes[5] ^= 0x01; }, UpdateEnding::SetupRefused,
       "The downloaded setup program does not match"},
      {"a setup larger than its manifest says", [](auto& t) { t.setup.bytes += "!"; }, UpdateEnding::SetupRefused,
       "The downloaded setup program does not match"},
      {"a setup signed by another certificate", [](auto& t) { t.setup.samePublisher = false; },
       UpdateEnding::SetupRefused, "The downloaded setup program is not signed by the makers of Hoplark"},
      {"a setup that cannot be started", [](auto& t) { t.setup.exitCode.reset(); }, UpdateEnding::SetupNotStarted,
       "The downloaded setup program could not be started"},
      // It may still install: the text must not say that nothing changed.
      {"a setup still running at the updater's deadline", [](auto& t) { t.setup.stillRunning = true; },
       UpdateEnding::SetupStillRunning,
       "Setup has not finished after 15 minutes and may still be running, so Hoplark Update stopped waiting for "
       "it. Your settings were kept, but Hoplark's files may have changed. When setup has ended, check which "
       "version of Hoplark is installed; if it is not 1.2.0, run its setup program again from the release "
       "history page. Hoplark was not started again while setup may be replacing its files: if it is not "
       "running once setup has ended, start it from the Start menu."},
      {"setup cancelled", [](auto& t) { t.setup.exitCode = 1; }, UpdateEnding::SetupFailed,
       "Setup was cancelled, or the administrator's consent was not given."},
      {"setup not done", [](auto& t) { t.setup.exitCode = 2; }, UpdateEnding::SetupFailed,
       "Setup could not finish"},
      {"setup in the other scope", [](auto& t) { t.setup.exitCode = 3; }, UpdateEnding::SetupFailed,
       "Setup refused, because Hoplark is also installed"},
      {"setup ending with another code", [](auto& t) { t.setup.exitCode = 1223; }, UpdateEnding::SetupFailed,
       "Setup ended with exit code 1223."},
  };
  for (const auto& [what, arrange, ending, textBegins] : cases) {
    SCOPED_TRACE(what);
    UpdateScenario t;
    arrange(t);
    const auto result = t.RunUpdater();
    EXPECT_EQ(result.ending, ending);
    // A setup left running keeps both (see the case below).
    const bool leftRunning = ending == UpdateEnding::SetupStillRunning;
    EXPECT_EQ(t.hoplark.starts, leftRunning ? 0 : 1);
    EXPECT_EQ(t.setup.held, leftRunning);
    EXPECT_TRUE(result.text.starts_with(textBegins)) << result.text;
    if (textBegins.empty()) {
      EXPECT_TRUE(result.text.empty()) << result.text;
    } else if (ending == UpdateEnding::SetupStillRunning) {
      EXPECT_EQ(result.text, textBegins);
      EXPECT_EQ(result.historyPage, kBase + "/hlk/history.htm");
    } else if (ending != UpdateEnding::UpToDate && t.setup.exitCode != 2 && t.setup.exitCode != 1223) {
      EXPECT_TRUE(result.text.ends_with(kKept)) << result.text;
    }
    // Notes reach the window only when they are the verified ones.
    if (t.view.shownNotes) {
      EXPECT_EQ(*t.view.shownNotes, t.notes);
    }
    // Setup runs only from a download that matched the manifest and was not cancelled.
    if (ending == UpdateEnding::SetupRefused || ending == UpdateEnding::Cancelled) {
      EXPECT_FALSE(t.setup.ranWith);
    }
    if (t.setup.ranWith) {
      EXPECT_TRUE(t.setup.ranWhileHeld);
    }
  }
}

TEST_F(UpdateFlowTest, RemembersTheSerialOfEveryValidManifestAndNoOther) {
  signManifest(Manifest("1.0.0", 9, "2027-06-14"));
  EXPECT_EQ(RunUpdater().ending, UpdateEnding::UpToDate);
  EXPECT_EQ(serials.last, 9u);
  // The older manifest the attacker kept is refused from now on.
  signManifest(Manifest("1.2.0", 7, "2027-06-14"));
  EXPECT_EQ(RunUpdater().ending, UpdateEnding::ManifestRefused);
  EXPECT_EQ(serials.last, 9u);
  signManifest(Manifest("1.2.0", 10, "2026-12-01"));  // expired
  EXPECT_EQ(RunUpdater().ending, UpdateEnding::ManifestRefused);
  EXPECT_EQ(serials.last, 9u);
}

TEST_F(UpdateFlowTest, ExpiryIsJudgedByTheDateInUtcNotByTheLocalOne) {
  signManifest(Manifest("1.2.0", 7, "2026-12-15"));
  clock.now.date = {2026, 12, 16};  // east of Greenwich, just after midnight
  clock.utcDate = platform::CivilDate{2026, 12, 15};
  EXPECT_EQ(RunUpdater().ending, UpdateEnding::Installed);
  clock.now.date = {2026, 12, 15};  // west of it, late in the evening
  clock.utcDate = platform::CivilDate{2026, 12, 16};
  EXPECT_EQ(RunUpdater().ending, UpdateEnding::ManifestRefused);
}

TEST_F(UpdateFlowTest, APortableCopyGetsTheVerifiedNotesAndTheDownloadPageNeverSetup) {
  records.own = R"(D:\Tools\Hoplark\)";
  EXPECT_EQ(RunUpdater().ending, UpdateEnding::PortableCopy);
  EXPECT_EQ(view.pages, (std::vector<std::string>{
                            "checking", "portable 1.0.0 -> 1.2.0 at http://www.hoplark.example/hlk/history.htm"}));
  EXPECT_FALSE(setup.downloaded);
}

TEST_F(UpdateFlowTest, AHoplarkStillRunningIsNeitherReplacedNorStartedTwice) {
  hoplark.running = true;
  hoplark.stillRunningAfterWait = true;
  const auto result = RunUpdater();
  EXPECT_EQ(result.ending, UpdateEnding::HoplarkStillRunning);
  EXPECT_FALSE(setup.ranWith);
  EXPECT_EQ(hoplark.starts, 0);
  EXPECT_TRUE(result.text.ends_with(kKept));
}

// Setup may still be replacing Hoplark's files: the old Hoplark started
// beside it would hold them, and its file may not be deleted under it.
TEST_F(UpdateFlowTest, ASetupStillRunningIsLeftItsFileAndNoOldHoplarkBesideIt) {
  setup.stillRunning = true;
  const auto result = RunUpdater();
  EXPECT_EQ(result.ending, UpdateEnding::SetupStillRunning);
  EXPECT_TRUE(setup.held);
  EXPECT_EQ(hoplark.starts, 0);
  EXPECT_EQ(view.pages.back(), "ending") << "the user still reads why";
}

TEST_F(UpdateFlowTest, AHoplarkThatSetupAlreadyStartedIsNotStartedAgain) {
  view.answer = OfferAnswer::NotNow;
  hoplark.running = true;  // it never ended
  EXPECT_EQ(RunUpdater().ending, UpdateEnding::NotNow);
  EXPECT_EQ(hoplark.starts, 0);
}

TEST_F(UpdateFlowTest, SaysSoWhenHoplarkCannotBeStartedAgain) {
  hoplark.startSucceeds = false;
  site.statuses[kBase + "/hlk/update/v1.txt"] = FetchStatus::Offline;
  const auto result = RunUpdater();
  EXPECT_TRUE(result.text.ends_with("Hoplark could not be started again: start it from the Start menu."));
  EXPECT_EQ(view.endingText, result.text);
}

}  // namespace
}  // namespace hoplark::renew
