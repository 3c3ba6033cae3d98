// CNG's check of the release site's signatures, with a site that the site
// writer signed with a throw-away key (make_signature_fixture.py).
#include "platform/win32/services/cng_signature_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "signature_fixture.h"

namespace hoplark::platform::win32 {
namespace {

std::string Flipped(std::string_view bytes, std::size_t at) {
  std::string flipped(bytes);
  flipped[at] = static_cast<char>(flipped[at] ^ 0x01);
  return flipped;
}

TEST(CngSignatureCheckTest, AcceptsTheSignatureTheSiteWriterMade) {
  CngSignatureCheck check(renew::kUpdatePublicKey);
  ASSERT_TRUE(check.hasPublicKey());
  EXPECT_TRUE(check.verify(kFixtureManifest, kFixtureSignature));
}

TEST(CngSignatureCheckTest, RefusesAnyFlippedByteAndAnyOtherSignature) {
  CngSignatureCheck check(renew::kUpdatePublicKey);
  for (const std::size_t at : {std::size_t{0}, kFixtureManifest.size() / 2, kFixtureManifest.size() - 1}) {
    SCOPED_TRACE("manifest byte " + std::to_string(at));
    EXPECT_FALSE(check.verify(Flipped(kFixtureManifest, at), kFixtureSignature));
  }
  for (const std::size_t at : {std::size_t{0}, std::size_t{31}, std::size_t{32}, std::size_t{63}}) {
    SCOPED_TRACE("signature byte " + std::to_string(at));
    EXPECT_FALSE(check.verify(kFixtureManifest, Flipped(kFixtureSignature, at)));
  }
  const std::vector<std::string> others{"", std::string(kFixtureSignature.substr(0, 63)),
                                        std::string(kFixtureSignature) + '\0', std::string(64, '\0')};
  for (const auto& signature : others) {
    SCOPED_TRACE("a signature of " + std::to_string(signature.size()) + " bytes");
    EXPECT_FALSE(check.verify(kFixtureManifest, signature));
  }
  // The manifest's last line feed is signed too.
  EXPECT_FALSE(check.verify(kFixtureManifest.substr(0, kFixtureManifest.size() - 1), kFixtureSignature));
}

TEST(CngSignatureCheckTest, RefusesEverythingWithAnotherKeyOrNone) {
  auto otherKey = renew::kUpdatePublicKey;
  otherKey[63] ^= 0x01;  // another point, most likely not on the curve at all
  CngSignatureCheck other(otherKey);
  EXPECT_FALSE(other.verify(kFixtureManifest, kFixtureSignature));

  CngSignatureCheck none(std::nullopt);
  EXPECT_FALSE(none.hasPublicKey());
  EXPECT_FALSE(none.verify(kFixtureManifest, kFixtureSignature));
}

}  // namespace
}  // namespace hoplark::platform::win32
