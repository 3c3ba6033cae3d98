#include "renew/manifest_check.h"

#include "program/program_identity.h"

namespace hoplark::renew {

ManifestJudgement JudgeManifest(std::string_view bytes, std::string_view signature, SignatureCheck& signatures,
                                const update::VersionNumber& running, const platform::CivilDate& today,
                                std::optional<std::uint64_t> lastAcceptedSerial) {
  // Nothing unverified is parsed.
  if (!signatures.verify(bytes, signature)) return {ManifestVerdict::BadSignature, std::nullopt};
  const auto parsed = ParseManifest(bytes);
  if (!parsed.manifest) {
    return {parsed.fault == ManifestFault::LaterFormat ? ManifestVerdict::LaterFormat : ManifestVerdict::Unreadable,
            std::nullopt};
  }
  const auto& manifest = *parsed.manifest;
  if (manifest.product != host::kProgramName) return {ManifestVerdict::OtherProduct, std::nullopt};
  // Valid through its expiry date, refused the day after.
  if (IsEarlier(manifest.expires, today)) return {ManifestVerdict::Expired, std::nullopt};
  if (lastAcceptedSerial && manifest.serial < *lastAcceptedSerial) return {ManifestVerdict::OlderSerial, std::nullopt};
  return {manifest.version > running ? ManifestVerdict::Newer : ManifestVerdict::UpToDate, manifest};
}

}  // namespace hoplark::renew
