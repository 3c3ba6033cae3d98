#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/civil_time.h"
#include "renew/manifest.h"
#include "renew/ports/signature_check.h"
#include "update/version_number.h"

namespace hoplark::renew {

// What the updater makes of a manifest, in the order it decides: the
// signature before anything is read, then the format, the product, the
// expiry, the serial, and last the version.
enum class ManifestVerdict {
  Newer,         // a newer release is offered
  UpToDate,      // valid, and the running version is the latest or newer
  BadSignature,
  Unreadable,    // signed, yet not a manifest this updater reads
  LaterFormat,   // signed, of a format made for a newer updater
  OtherProduct,
  Expired,
  OlderSerial,   // signed, but older than one accepted before: a replay
};

struct ManifestJudgement {
  ManifestVerdict verdict = ManifestVerdict::BadSignature;
  std::optional<Manifest> manifest;  // for Newer and UpToDate
};

// Judges the fetched manifest and its signature for the running version on
// `today`. The accepted serial is the caller's to remember, for Newer and
// UpToDate alike.
ManifestJudgement JudgeManifest(std::string_view bytes, std::string_view signature, SignatureCheck& signatures,
                                const update::VersionNumber& running, const platform::CivilDate& today,
                                std::optional<std::uint64_t> lastAcceptedSerial);

}  // namespace hoplark::renew
