#include "update/updater_parameters.h"

#include <array>

#include "program/program_identity.h"
#include "update/update_addresses.h"
#include "update/version_number.h"

namespace hoplark::update {

namespace {

constexpr std::string_view kNotesFolder = "/hlk/update/v";

bool IsHostCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
         c == ':';
}

// The base the update check puts in front of the notes path: http:// or
// https:// and a host with an optional port, as the build accepts it.
bool IsWebsiteBase(std::string_view base) {
  for (const std::string_view scheme : {"http://", "https://"}) {
    if (!base.starts_with(scheme)) continue;
    const auto host = base.substr(scheme.size());
    if (host.empty()) return false;
    for (const char c : host) {
      if (!IsHostCharacter(c)) return false;
    }
    return true;
  }
  return false;
}

std::array<std::string_view, kUpdaterParameterFields> SplitFields(std::string_view parameters, bool& exact) {
  std::array<std::string_view, kUpdaterParameterFields> fields{};
  std::size_t count = 0;
  while (count < fields.size()) {
    const auto separator = parameters.find(kUpdaterParameterSeparator);
    fields[count++] = parameters.substr(0, separator);
    if (separator == std::string_view::npos) {
      exact = count == fields.size();
      return fields;
    }
    parameters.remove_prefix(separator + kUpdaterParameterSeparator.size());
  }
  exact = false;  // a fifth field
  return fields;
}

ParsedParameters Refuse(ParameterFault fault) { return {std::nullopt, fault}; }

}  // namespace

ParsedParameters ParseUpdaterParameters(std::string_view parameters, std::string_view expectedToken) {
  bool exact = false;
  const auto [token, notes, versionText, programName] = SplitFields(parameters, exact);
  if (!exact) return Refuse(ParameterFault::FieldCount);
  // An empty expected token never matches: a build always has one.
  if (expectedToken.empty() || token != expectedToken) return Refuse(ParameterFault::Token);
  const auto version = ParseVersionNumber(versionText);
  if (!version || version->count != 3) return Refuse(ParameterFault::Version);
  if (programName != host::kProgramName) return Refuse(ParameterFault::ProgramName);

  const auto folder = notes.find(kNotesFolder);
  if (folder == std::string_view::npos) return Refuse(ParameterFault::NotesAddress);
  const auto base = notes.substr(0, folder);
  if (!IsWebsiteBase(base)) return Refuse(ParameterFault::NotesAddress);
  // Rebuilt exactly as the update check builds it, so that one description
  // decides what is accepted.
  if (notes != UpdateNotesAddress(base, MajorVersion(notes.substr(folder + kNotesFolder.size())))) {
    return Refuse(ParameterFault::NotesAddress);
  }
  if (notes != UpdateNotesAddress(base, version->major())) return Refuse(ParameterFault::OtherMajor);

  return {UpdaterRequest{std::string(base), std::string(notes), std::string(versionText), version->major()},
          ParameterFault::FieldCount};
}

std::string_view ParameterFaultText(ParameterFault fault) {
  switch (fault) {
    case ParameterFault::FieldCount:
      return "it was not given the four details Hoplark hands over";
    case ParameterFault::Token:
      return "it was not started by Hoplark";
    case ParameterFault::NotesAddress:
      return "the address of the update notes is not one of Hoplark's";
    case ParameterFault::Version:
      return "the version it was given is not a version number";
    case ParameterFault::OtherMajor:
      return "the update notes named are for another version";
    case ParameterFault::ProgramName:
      return "it was started for another program";
  }
  return "its details could not be read";
}

}  // namespace hoplark::update
