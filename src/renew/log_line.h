#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/civil_time.h"
#include "renew/update_flow.h"

namespace hoplark::renew {

// The log stays small: past this size it starts anew, the lines before kept
// once as the older log.
inline constexpr std::uint64_t kLargestLog = 64 * 1024;
// No line is longer: a long text (a page's address, a failure text) is cut.
inline constexpr std::size_t kLongestLogEvent = 400;

// "2027-01-02 15:49:01 UTC <event>" and a CRLF. The event is cut to
// kLongestLogEvent bytes (never inside a UTF-8 character), and its control
// characters (line breaks among them) become spaces, so that one call is
// one line.
std::string LogLine(const platform::LocalDateTime& utc, std::string_view event);

// Whether a log of `logSize` bytes is set aside before `line` is added.
bool LogNeedsRollover(std::uint64_t logSize, std::size_t lineSize);

// The ending's name for the log ("installed", "not-now", ...).
std::string_view EndingName(UpdateEnding ending);

}  // namespace hoplark::renew
