#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/civil_time.h"
#include "update/version_number.h"

namespace hoplark::renew {

// The release manifest of one major version, signed over its exact bytes.
// UTF-8 (in practice ASCII) text, one `key=value` a line, each line ended by
// a single line feed, the keys exactly these, once each, in this order:
//   format=1
//   product=Hoplark
//   serial=42                       grows with every manifest the maker issues
//   issued=2026-12-16               YYYY-MM-DD
//   expires=2027-06-14              YYYY-MM-DD, not before issued
//   version=1.2.0                   the latest release
//   setup=/hlk/download/hoplark-setup-1.2.0.exe   a path under the site's base
//   setup-size=1234567              bytes, 1 to 256 MiB
//   setup-sha256=<64 lowercase hex digits>
//   notes-sha256=<64 lowercase hex digits>
// Nothing else: no blank line, no carriage return, no blank around `=`.
struct Manifest {
  unsigned format = 0;
  std::string product;
  std::uint64_t serial = 0;
  platform::CivilDate issued;
  platform::CivilDate expires;
  update::VersionNumber version;
  std::string setupPath;
  std::uint64_t setupSize = 0;
  std::string setupSha256;
  std::string notesSha256;
};

inline constexpr unsigned kManifestFormat = 1;
inline constexpr std::size_t kLargestManifest = 4096;
inline constexpr std::uint64_t kLargestSetup = 256ull << 20;

// Why a manifest was not read. A later format is told apart so that the
// message can say the updater itself is too old.
enum class ManifestFault { Unreadable, LaterFormat };

struct ParsedManifest {
  std::optional<Manifest> manifest;
  ManifestFault fault = ManifestFault::Unreadable;
};

// Reads the manifest strictly (see Manifest). Only bytes whose signature was
// verified may be given to it.
ParsedManifest ParseManifest(std::string_view bytes);

// Whether the first date is earlier than the second.
bool IsEarlier(const platform::CivilDate& a, const platform::CivilDate& b);

}  // namespace hoplark::renew
