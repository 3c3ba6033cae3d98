/*
 * Checks the updater's log at two levels: the text and size rules of a single line, and what the
 * logged ports write during a run. In the port tests a wrapper stands between the caller and a
 * fake, passes the fake's answer on and hands a description of it to RecordingLog, which keeps it
 * in memory. The time stamp and the line end come from LogLine, so the ports' texts are compared
 * without them. One test drives a whole UpdateFlow through the wrappers, the other calls two of
 * them directly.
 */
#include "renew/log_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/fake_dates.h"
#include "fakes/fake_renew.h"
#include "renew/logged_ports.h"
#include "renew/update_flow.h"

namespace hoplark::renew {
namespace {

const platform::LocalDateTime kNoon{{2027, 1, 2}, 12, 5, 9};

TEST(LogLineTest, OneStampedLinePerEventCutAndCleaned) {
  struct Case {
    std::string event;
    std::string line;
  };
  // Each control character becomes one space of its own, so the pair \r\n leaves two spaces and
  // the tab one. An empty event still gets its stamp, the blank after it and the line end.
  const Case cases[] = {
      {"page: checking", "2027-01-02 12:05:09 UTC page: checking\r\n"},
      // A text with line breaks or other control characters stays one line.
      {"ending: first\r\nsecond\ttab", "2027-01-02 12:05:09 UTC ending: first  second tab\r\n"},
      {"", "2027-01-02 12:05:09 UTC \r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(LogLine(kNoon, c.event), c.line);

  // A long event is cut, never inside a UTF-8 character.
  const std::string cyrillic = "\xD0\x96";  // two bytes
  // The two-byte character starts on the last byte the limit allows and ends one past it. Cutting
  // at exactly kLongestLogEvent would keep half of it, so the expected line stops one byte short
  // of the limit.
  const std::string longEvent = std::string(kLongestLogEvent - 1, 'x') + cyrillic + "tail";
  const std::string line = LogLine(kNoon, longEvent);
  EXPECT_EQ(line, "2027-01-02 12:05:09 UTC " + std::string(kLongestLogEvent - 1, 'x') + "\r\n");
}

TEST(LogLineTest, TheLogStartsAnewOnlyWhenTheLineWouldPassTheLimit) {
  // The limit itself is still allowed: kLargestLog - 100 plus 100 bytes fills the log exactly and
  // stays, while starting from kLargestLog - 99 would end one byte over. A log already far past
  // the limit starts anew even for one byte.
  EXPECT_FALSE(LogNeedsRollover(0, 100));
  EXPECT_FALSE(LogNeedsRollover(kLargestLog - 100, 100));
  EXPECT_TRUE(LogNeedsRollover(kLargestLog - 99, 100));
  EXPECT_TRUE(LogNeedsRollover(10 * kLargestLog, 1));
}

class RecordingLog final : public RenewLog {
 public:
  // The view is copied into a string because the caller's buffer may be gone once write returns.
  void write(std::string_view line) override { lines.emplace_back(line); }
  std::string all() const {
    // Every line gets a closing newline, so a search for a step plus "\n" also proves that nothing
    // follows the step on its line.
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
  }
  std::vector<std::string> lines;
};

// A whole run through the logged ports: every step is there, with its
// figures, and nothing the user did not see (the token, the notes).
TEST(LoggedPortsTest, ARunLeavesEachStepAndNoSecretNorTheNotes) {
  constexpr std::string_view kToken = "123456789012";
  const std::string base = "http://www.hoplark.example";
  const std::string notes = "{\\rtf1 The secret sauce of 1.2.0.}";
  fakes::FakeRenewView view;
  fakes::FakeSiteReader site;
  fakes::FakeContentDigest digest;
  fakes::FakeSignatureCheck signatures;
  fakes::FakeAcceptedSerials serials;
  fakes::FakeInstallRecords records;
  fakes::FakeSetupProgram setup;
  fakes::FakeHoplarkProcess hoplark;
  fakes::FakeClock clock;
  // Sizes and digests are taken from the same bytes the fakes will serve. A figure that disagreed
  // would end the run before the later steps were logged.
  const std::string manifest = "format=1\nproduct=Hoplark\nserial=7\nissued=2026-12-01\nexpires=2027-06-14\n"
                               "version=1.2.0\nsetup=/hlk/download/hoplark-setup-1.2.0.exe\nsetup-size=" +
                               std::to_string(setup.bytes.size()) + "\nsetup-sha256=" + fakes::FakeSha256(setup.bytes) +
                               "\nnotes-sha256=" + fakes::FakeSha256(notes) + "\n";
  site.files[base + "/hlk/update/v1.rtf"] = notes;
  site.files[base + "/hlk/update/v1.txt"] = manifest;
  // The signature covers the exact manifest text, so it is made after the manifest is complete.
  site.files[base + "/hlk/update/v1.sig"] = fakes::FakeSign(manifest);

  RecordingLog log;
  LoggedRenewView loggedView(view, log);
  LoggedSiteReader loggedSite(site, log);
  LoggedAcceptedSerials loggedSerials(serials, log);
  LoggedSetupProgram loggedSetup(setup, log);
  LoggedHoplarkProcess loggedHoplark(hoplark, log);
  // The digest, signature, record and clock ports go in unwrapped; what the log tells of a run
  // comes from the five wrapped ones.
  UpdateFlow flow({loggedView, loggedSite, digest, signatures, loggedSerials, records, loggedSetup, loggedHoplark, clock},
                  std::string(kToken), "1.0.0");
  const auto result = flow.run(std::string(kToken) + " | " + base + "/hlk/update/v1.rtf | 1.0.0 | Hoplark");
  // This stops the test at once, since a run that ended early would only add a list of absent
  // steps to the real failure.
  ASSERT_EQ(result.ending, UpdateEnding::Installed);

  const auto text = log.all();
  for (const std::string& step : std::vector<std::string>{
           "page: checking",
           "read http://www.hoplark.example/hlk/update/v1.txt: done, " + std::to_string(manifest.size()) + " bytes",
           "last accepted serial: none",
           "accepted serial 7",
           "page: offer 1.0.0 -> 1.2.0, notes of " + std::to_string(notes.size()) + " bytes",
           "answer: install",
           "download http://www.hoplark.example/hlk/download/hoplark-setup-1.2.0.exe, expecting " +
               std::to_string(setup.bytes.size()) + " bytes",
           "setup signed by the updater's publisher: yes",
           "waited for Hoplark to end: ended",
           "setup /S /AllUsers: starting",
           "setup: exit code 0",
           "Hoplark running: no",
           "Hoplark started as the signed-in user: yes",
           "page: ending: Hoplark 1.2.0 is installed.",
       }) {
    // The closing newline keeps "accepted serial 7" from matching a serial such as 70. The order
    // of the steps is not compared.
    EXPECT_NE(text.find(step + "\n"), std::string::npos) << step << " is not in\n" << text;
  }
  EXPECT_EQ(text.find(kToken), std::string::npos) << "the token stays out";
  EXPECT_EQ(text.find("secret sauce"), std::string::npos) << "the notes stay out";
  EXPECT_EQ(text.find("format=1"), std::string::npos) << "the manifest stays out";
}

TEST(LogLineTest, EveryEndingHasANameOfItsOwn) {
  std::vector<std::string_view> names;
  // The walk relies on Installed being the last enumerator and on values without gaps from 0. An
  // ending added after Installed would not be visited.
  for (int ending = 0; ending <= static_cast<int>(UpdateEnding::Installed); ++ending) {
    const auto name = EndingName(static_cast<UpdateEnding>(ending));
    EXPECT_NE(name, "unknown");
    for (const auto other : names) EXPECT_NE(name, other);
    names.push_back(name);
  }
}

TEST(LoggedPortsTest, AFailedReadOrDownloadLogsWhy) {
  RecordingLog log;
  fakes::FakeSiteReader site;
  LoggedSiteReader loggedSite(site, log);
  // The fake site holds no files here, which yields the 404 in the first line.
  loggedSite.fetch("http://www.hoplark.example/hlk/update/v1.txt", 100);
  fakes::FakeSetupProgram setup;
  setup.status = FetchStatus::Offline;
  LoggedSetupProgram loggedSetup(setup, log);
  loggedSetup.download("http://www.hoplark.example/setup.exe", 10);
  setup.samePublisher = false;
  loggedSetup.signedByTheUpdatersPublisher();
  // One line comes from the read, two from the download and one from the signature check. The
  // count must hold before the lines are indexed, and the download's outcome is at index 2, after
  // its announcement.
  ASSERT_EQ(log.lines.size(), 4u);
  EXPECT_EQ(log.lines[0], "read http://www.hoplark.example/hlk/update/v1.txt: not found (HTTP status 404)");
  EXPECT_EQ(log.lines[2], "download: offline (WinHTTP error 12029)");
  EXPECT_EQ(log.lines[3], "setup signed by the updater's publisher: no (WinVerifyTrust 0x800B0100 for the setup)");
}

}  // namespace
}  // namespace hoplark::renew
