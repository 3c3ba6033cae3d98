// Any text as the updater's parameter string: what is accepted is exactly
// what the update check builds from the same fields, with the built-in
// token, and its notes address is the one of the version's major.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "invariant.h"
#include "update/update_addresses.h"
#include "update/updater_parameters.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace hoplark;
  constexpr std::string_view kToken = "123456789012";
  const std::string_view parameters(reinterpret_cast<const char*>(data), size);
  const auto parsed = update::ParseUpdaterParameters(parameters, kToken);
  if (!parsed.request) return 0;
  const auto& request = *parsed.request;
  fuzz::Require(update::UpdaterParameters(kToken, request.notesAddress, request.version, "Hoplark") == parameters,
                "an accepted string is the one the update check builds", parameters);
  fuzz::Require(request.notesAddress == update::UpdateNotesAddress(request.websiteBase, request.major),
                "the notes address is the base's, for the version's major", parameters);
  fuzz::Require(request.major == update::MajorVersion(request.version), "the major is the version's");
  return 0;
}
