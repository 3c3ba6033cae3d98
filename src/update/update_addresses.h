#pragma once

#include <string>
#include <string_view>

#include "hoplark_shared_names.h"

namespace hoplark::update {

// Files of the update check, in the program's folder.
inline constexpr std::string_view kProbeFileName = shared::kProbeFile;
inline constexpr std::string_view kUpdaterFileName = "k-renew.exe";

// The first of the version's dot-separated numbers ("2.7.1" gives 2); 0 when
// the text does not begin with one.
unsigned MajorVersion(std::string_view versionText);

// base + "/hlk/update/v" + major + ".rtf": the notes of every release that
// shares the major version.
std::string UpdateNotesAddress(std::string_view websiteBase, unsigned majorVersion);

// base + "/hlk/history.htm".
std::string ReleaseHistoryAddress(std::string_view websiteBase);

// The updater's one parameter: token, notes address, version and program
// name, joined by " | " with nothing quoted.
std::string UpdaterParameters(std::string_view token, std::string_view notesAddress,
                              std::string_view version, std::string_view programName);

}  // namespace hoplark::update
