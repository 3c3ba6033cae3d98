#include "renew/manifest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hoplark::renew {
namespace {

const std::string kSha = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
const std::string kOtherSha = "fedcba9876543210fedcba9876543210fedcba9876543210fedcba9876543210";

const std::string kManifest =
    "format=1\n"
    "product=Hoplark\n"
    "serial=42\n"
    "issued=2026-12-16\n"
    "expires=2027-06-14\n"
    "version=1.2.0\n"
    "setup=/hlk/download/hoplark-setup-1.2.0.exe\n"
    "setup-size=1234567\n"
    "setup-sha256=" + kSha + "\n"
    "notes-sha256=" + kOtherSha + "\n";

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

TEST(ManifestTest, ReadsEveryField) {
  const auto parsed = ParseManifest(kManifest);
  ASSERT_TRUE(parsed.manifest.has_value());
  const auto& manifest = *parsed.manifest;
  EXPECT_EQ(manifest.format, 1u);
  EXPECT_EQ(manifest.product, "Hoplark");
  EXPECT_EQ(manifest.serial, 42u);
  EXPECT_EQ(manifest.issued, (platform::CivilDate{2026, 12, 16}));
  EXPECT_EQ(manifest.expires, (platform::CivilDate{2027, 6, 14}));
  EXPECT_EQ(manifest.version.text(), "1.2.0");
  EXPECT_EQ(manifest.setupPath, "/hlk/download/hoplark-setup-1.2.0.exe");
  EXPECT_EQ(manifest.setupSize, 1234567u);
  EXPECT_EQ(manifest.setupSha256, kSha);
  EXPECT_EQ(manifest.notesSha256, kOtherSha);
}

TEST(ManifestTest, RefusesEveryOtherShape) {
  const std::vector<std::pair<std::string, std::string>> changes{
      // the layout: line ends, order, blanks, keys once each
      {"\n", "\r\n"},
      {"notes-sha256=" + kOtherSha + "\n", "notes-sha256=" + kOtherSha},
      {"format=1\n", "\nformat=1\n"},
      {"format=1\nproduct=Hoplark\n", "product=Hoplark\nformat=1\n"},
      {"serial=42\n", "serial=42\nserial=43\n"},
      {"serial=42\n", ""},
      {"serial=42\n", "serial = 42\n"},
      {"serial=42\n", "Serial=42\n"},
      {"notes-sha256=" + kOtherSha + "\n", "notes-sha256=" + kOtherSha + "\nsigner=me\n"},
      // numbers
      {"format=1\n", "format=0\n"},
      {"format=1\n", "format=01\n"},
      {"serial=42\n", "serial=042\n"},
      {"serial=42\n", "serial=-42\n"},
      {"serial=42\n", "serial=\n"},
      {"serial=42\n", "serial=1000000000000000000\n"},
      {"setup-size=1234567\n", "setup-size=0\n"},
      {"setup-size=1234567\n", "setup-size=268435457\n"},
      {"version=1.2.0\n", "version=1.2\n"},
      // dates
      {"issued=2026-12-16\n", "issued=2026-2-16\n"},
      {"issued=2026-12-16\n", "issued=2026-13-01\n"},
      {"issued=2026-12-16\n", "issued=2026-02-29\n"},
      {"issued=2026-12-16\n", "issued=16.12.2026\n"},
      {"expires=2027-06-14\n", "expires=2026-12-15\n"},
      // the setup's path and the digests
      {"setup=/hlk/download/hoplark-setup-1.2.0.exe\n", "setup=http://evil.test/setup.exe\n"},
      {"setup=/hlk/download/hoplark-setup-1.2.0.exe\n", "setup=/hlk/../setup.exe\n"},
      {"setup=/hlk/download/hoplark-setup-1.2.0.exe\n", "setup=/hlk/download/hoplark-setup-1.20..exe\n"},
      {"setup=/hlk/download/hoplark-setup-1.2.0.exe\n", "setup=/hlk//setup.exe\n"},
      {"setup=/hlk/download/hoplark-setup-1.2.0.exe\n", "setup=/hlk/setup.exe?x=1\n"},
      {"setup=/hlk/download/hoplark-setup-1.2.0.exe\n", "setup=/other/setup.exe\n"},
      {"setup-sha256=" + kSha, "setup-sha256=" + kSha.substr(1)},
      {"setup-sha256=" + kSha, "setup-sha256=" + kSha.substr(1) + "A"},
      {"product=Hoplark\n", "product=\n"},
      {"product=Hoplark\n", "product=Hop lark\n"},
  };
  for (const auto& [from, to] : changes) {
    SCOPED_TRACE(from + " -> " + to);
    const auto parsed = ParseManifest(Replaced(kManifest, from, to));
    EXPECT_FALSE(parsed.manifest.has_value());
    EXPECT_EQ(parsed.fault, ManifestFault::Unreadable);
  }
}

TEST(ManifestTest, TellsALaterFormatApartWhateverKeysFollow) {
  for (const std::string& later : {std::string("format=2\nsomething=new\n"), Replaced(kManifest, "format=1\n", "format=2\n")}) {
    SCOPED_TRACE(later);
    const auto parsed = ParseManifest(later);
    EXPECT_FALSE(parsed.manifest.has_value());
    EXPECT_EQ(parsed.fault, ManifestFault::LaterFormat);
  }
}

TEST(ManifestTest, RefusesAManifestLargerThanItMayBe) {
  const auto large = Replaced(kManifest, "product=Hoplark", "product=" + std::string(kLargestManifest, 'H'));
  EXPECT_FALSE(ParseManifest(large).manifest.has_value());
}

}  // namespace
}  // namespace hoplark::renew
