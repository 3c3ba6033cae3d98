/*
 * Builds the text of a log record and tells when the log has to start anew. LogLine works in a
 * fixed order: time stamp, cut, blanking of control characters, and the line ending last, so that
 * its own CRLF is not blanked too.
 */
#include "renew/log_line.h"

#include <cstdio>

namespace hoplark::renew {

std::string LogLine(const platform::LocalDateTime& utc, std::string_view event) {
  char stamp[40];
  std::snprintf(stamp, sizeof stamp, "%04d-%02u-%02u %02u:%02u:%02u UTC ", utc.date.year, utc.date.month,
                utc.date.day, utc.hour, utc.minute, utc.second);
  if (event.size() > kLongestLogEvent) {
    // event[400] can be read here because the event is longer than that. A three-byte character
    // that starts at byte 399 moves the cut from 400 back to 399 and is dropped whole.
    std::size_t cut = kLongestLogEvent;
    // Back to the first byte of a character: continuation bytes are 10xxxxxx.
    while (cut > 0 && (static_cast<unsigned char>(event[cut]) & 0xC0) == 0x80) --cut;
    event = event.substr(0, cut);
  }
  std::string line(stamp);
  // Without the cast, a signed char would make UTF-8 bytes from 0x80 up negative, so they would
  // count as control characters and become spaces.
  for (const char c : event) line += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c;
  line += "\r\n";
  return line;
}

// A log of 65,000 bytes still takes a line of 536, which makes exactly 65,536; a line of 537 does
// not fit.
bool LogNeedsRollover(std::uint64_t logSize, std::size_t lineSize) { return logSize + lineSize > kLargestLog; }

std::string_view EndingName(UpdateEnding ending) {
  switch (ending) {
    case UpdateEnding::BadParameters: return "bad-parameters";
    case UpdateEnding::NoPublicKey: return "no-public-key";
    case UpdateEnding::Offline: return "offline";
    case UpdateEnding::SiteUnreadable: return "site-unreadable";
    case UpdateEnding::Cancelled: return "cancelled";
    case UpdateEnding::ManifestRefused: return "manifest-refused";
    case UpdateEnding::UpToDate: return "up-to-date";
    case UpdateEnding::NotesRefused: return "notes-refused";
    case UpdateEnding::PortableCopy: return "portable-copy";
    case UpdateEnding::NotNow: return "not-now";
    case UpdateEnding::SetupRefused: return "setup-refused";
    case UpdateEnding::HoplarkStillRunning: return "hoplark-still-running";
    case UpdateEnding::SetupNotStarted: return "setup-not-started";
    case UpdateEnding::SetupStillRunning: return "setup-still-running";
    case UpdateEnding::SetupFailed: return "setup-failed";
    case UpdateEnding::Installed: return "installed";
  }
  return "unknown";
}

}  // namespace hoplark::renew
