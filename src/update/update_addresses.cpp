#include "update/update_addresses.h"

#include <charconv>

#include "update/updater_parameters.h"

namespace hoplark::update {

unsigned MajorVersion(std::string_view versionText) {
  unsigned major = 0;
  std::from_chars(versionText.data(), versionText.data() + versionText.size(), major);
  return major;
}

std::string UpdateNotesAddress(std::string_view websiteBase, unsigned majorVersion) {
  return std::string(websiteBase) + "/hlk/update/v" + std::to_string(majorVersion) + ".rtf";
}

std::string ReleaseHistoryAddress(std::string_view websiteBase) {
  return std::string(websiteBase) + "/hlk/history.htm";
}

std::string UpdaterParameters(std::string_view token, std::string_view notesAddress,
                              std::string_view version, std::string_view programName) {
  std::string parameters(token);
  for (const auto field : {notesAddress, version, programName}) parameters.append(kUpdaterParameterSeparator).append(field);
  return parameters;
}

}  // namespace hoplark::update
