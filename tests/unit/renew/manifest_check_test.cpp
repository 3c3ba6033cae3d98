#include "renew/manifest_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/fake_renew.h"

namespace hoplark::renew {
namespace {

std::string ManifestText(const std::string& product, unsigned serial, const std::string& expires,
                         const std::string& version) {
  const std::string sha(64, 'a');
  return "format=1\nproduct=" + product + "\nserial=" + std::to_string(serial) +
         "\nissued=2026-12-01\nexpires=" + expires + "\nversion=" + version +
         "\nsetup=/hlk/download/setup.exe\nsetup-size=10\nsetup-sha256=" + sha + "\nnotes-sha256=" + sha + "\n";
}

TEST(ManifestCheckTest, DecidesInOrderSignatureThenContentThenVersion) {
  struct Case {
    std::string what;
    std::string manifest;
    bool signedByTheKey;
    std::optional<std::uint64_t> lastSerial;
    ManifestVerdict verdict;
  };
  const auto good = ManifestText("Hoplark", 5, "2026-12-15", "1.1.0");
  const std::vector<Case> cases{
      {"a newer release", good, true, std::nullopt, ManifestVerdict::Newer},
      {"the same serial again", good, true, 5, ManifestVerdict::Newer},
      {"a newer fourth number", ManifestText("Hoplark", 5, "2026-12-15", "1.0.0.1"), true, 4, ManifestVerdict::Newer},
      {"the running version", ManifestText("Hoplark", 5, "2026-12-15", "1.0.0"), true, 4, ManifestVerdict::UpToDate},
      {"an older version", ManifestText("Hoplark", 5, "2026-12-15", "0.9.0"), true, 4, ManifestVerdict::UpToDate},
      {"not signed by the key", good, false, std::nullopt, ManifestVerdict::BadSignature},
      {"unsigned garbage", "not a manifest", false, std::nullopt, ManifestVerdict::BadSignature},
      {"signed garbage", "not a manifest\n", true, std::nullopt, ManifestVerdict::Unreadable},
      {"a later format", "format=2\n", true, std::nullopt, ManifestVerdict::LaterFormat},
      {"another product", ManifestText("Hopper", 5, "2026-12-15", "1.1.0"), true, std::nullopt,
       ManifestVerdict::OtherProduct},
      {"expired yesterday", ManifestText("Hoplark", 5, "2026-12-14", "1.1.0"), true, std::nullopt,
       ManifestVerdict::Expired},
      {"expired, and the version not newer", ManifestText("Hoplark", 5, "2026-12-05", "1.0.0"), true, std::nullopt,
       ManifestVerdict::Expired},
      {"a replayed older serial", good, true, 6, ManifestVerdict::OlderSerial},
  };
  const auto running = *update::ParseVersionNumber("1.0.0");
  const platform::CivilDate today{2026, 12, 15};
  for (const auto& [what, manifest, signedByTheKey, lastSerial, verdict] : cases) {
    SCOPED_TRACE(what);
    fakes::FakeSignatureCheck signatures;
    const auto signature = signedByTheKey ? fakes::FakeSign(manifest) : fakes::FakeSign("another manifest");
    const auto judgement = JudgeManifest(manifest, signature, signatures, running, today, lastSerial);
    EXPECT_EQ(judgement.verdict, verdict);
    const bool accepted = verdict == ManifestVerdict::Newer || verdict == ManifestVerdict::UpToDate;
    EXPECT_EQ(judgement.manifest.has_value(), accepted);
  }
}

TEST(ManifestCheckTest, AFlippedByteAnywhereBreaksTheSignature) {
  const auto manifest = ManifestText("Hoplark", 5, "2026-12-15", "1.1.0");
  const auto signature = fakes::FakeSign(manifest);
  fakes::FakeSignatureCheck signatures;
  const auto running = *update::ParseVersionNumber("1.0.0");
  for (std::size_t at = 0; at < manifest.size(); ++at) {
    auto flipped = manifest;
    flipped[at] = static_cast<char>(flipped[at] ^ 0x01);
    EXPECT_EQ(JudgeManifest(flipped, signature, signatures, running, {2026, 12, 15}, std::nullopt).verdict,
              ManifestVerdict::BadSignature)
        << "byte " << at;
  }
}

}  // namespace
}  // namespace hoplark::renew
