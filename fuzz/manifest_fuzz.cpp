// Any bytes through the manifest's parser: it never reads out of bounds, and
// what it accepts has exactly one spelling, so that writing the fields back
// gives the input byte for byte (nothing was skipped, trimmed or guessed).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "invariant.h"
#include "renew/manifest.h"

namespace hoplark::fuzz {
namespace {

std::string TwoDigits(unsigned value) { return (value < 10 ? "0" : "") + std::to_string(value); }

std::string DateText(const platform::CivilDate& date) {
  return std::to_string(date.year) + "-" + TwoDigits(date.month) + "-" + TwoDigits(date.day);
}

std::string Written(const renew::Manifest& m) {
  return "format=" + std::to_string(m.format) + "\nproduct=" + m.product + "\nserial=" + std::to_string(m.serial) +
         "\nissued=" + DateText(m.issued) + "\nexpires=" + DateText(m.expires) + "\nversion=" + m.version.text() +
         "\nsetup=" + m.setupPath + "\nsetup-size=" + std::to_string(m.setupSize) + "\nsetup-sha256=" +
         m.setupSha256 + "\nnotes-sha256=" + m.notesSha256 + "\n";
}

}  // namespace
}  // namespace hoplark::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace hoplark;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto parsed = renew::ParseManifest(bytes);
  if (!parsed.manifest) return 0;
  const auto& manifest = *parsed.manifest;
  fuzz::Require(fuzz::Written(manifest) == bytes, "an accepted manifest is written back byte for byte", bytes);
  fuzz::Require(!renew::IsEarlier(manifest.expires, manifest.issued), "it does not expire before it is issued");
  fuzz::Require(manifest.setupSize > 0 && manifest.setupSize <= renew::kLargestSetup, "the setup's size is capped");
  fuzz::Require(manifest.setupPath.starts_with("/hlk/") && manifest.setupPath.find("..") == std::string::npos,
                "the setup lies under the site's /hlk/ folder");
  return 0;
}
