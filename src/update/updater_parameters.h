#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hoplark::update {

// The one description of the updater's parameter string, shared by the update
// check that builds it and the updater that reads it:
//   TOKEN | NOTES ADDRESS | VERSION | PROGRAM NAME
// four fields joined by " | ", nothing quoted, nothing before or after.
inline constexpr std::string_view kUpdaterParameterSeparator = " | ";
inline constexpr std::size_t kUpdaterParameterFields = 4;

// What a well-formed parameter string asks of the updater. The notes address
// is base + "/hlk/update/v" + major + ".rtf", with the major of `version`.
struct UpdaterRequest {
  std::string websiteBase;  // scheme and host (and port), no trailing slash
  std::string notesAddress;
  std::string version;      // MAJOR.MINOR.REVISION, decimal
  unsigned major = 0;
};

// Why a parameter string was refused; each has its own text.
enum class ParameterFault { FieldCount, Token, NotesAddress, Version, OtherMajor, ProgramName };

struct ParsedParameters {
  std::optional<UpdaterRequest> request;  // set when the string was accepted
  ParameterFault fault = ParameterFault::FieldCount;  // why, when not
};

// Reads the string strictly: exactly four fields, the first equal to
// `expectedToken`, an http or https notes address of the shape above whose
// major is the version's, a numeric version of three numbers and the program
// name "Hoplark". Anything else is refused.
ParsedParameters ParseUpdaterParameters(std::string_view parameters, std::string_view expectedToken);

// Says which field was wrong, for the updater's message.
std::string_view ParameterFaultText(ParameterFault fault);

}  // namespace hoplark::update
