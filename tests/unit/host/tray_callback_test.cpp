#include "host/tray_callback.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace hoplark::host {
namespace {

// wParam and lParam as the shell packs them: two 16-bit halves each.
constexpr std::uint64_t Pack(int low, int high) {
  return (static_cast<std::uint64_t>(static_cast<std::uint16_t>(high)) << 16) | static_cast<std::uint16_t>(low);
}

TEST(DecodeTrayCallbackTest, Version4CarriesTheMessageInTheLowWordAndTheAnchorInWParam) {
  struct Case {
    std::uint64_t wParam;
    std::int64_t lParam;
    int message;
    ScreenPoint anchor;
  };
  const std::vector<Case> cases{
      // The icon's id in the high word of lParam is not part of the message.
      {Pack(1004, 748), static_cast<std::int64_t>(Pack(0x007B, 1)), 0x007B, {1004, 748}},
      {Pack(10, 20), static_cast<std::int64_t>(Pack(0x0401, 0x7FFF)), 0x0401, {10, 20}},
      // Monitors left of and above the primary one: negative coordinates.
      {Pack(-1200, -8), static_cast<std::int64_t>(Pack(517, 1)), 517, {-1200, -8}},
      {Pack(-1, 0), static_cast<std::int64_t>(Pack(0x0400, 1)), 0x0400, {-1, 0}},
      // Bits above the two words are not the anchor's.
      {Pack(300, 400) | 0xABCD'0000'0000ULL, static_cast<std::int64_t>(Pack(515, 1)), 515, {300, 400}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const TrayCallback decoded = DecodeTrayCallback(c.wParam, c.lParam, true);
    EXPECT_EQ(decoded.message, c.message);
    ASSERT_TRUE(decoded.anchor.has_value());
    EXPECT_EQ(*decoded.anchor, c.anchor);
  }
}

TEST(DecodeTrayCallbackTest, TheOriginalVersionCarriesTheMessageAndNoAnchor) {
  // wParam is the icon's id there, not a point.
  const TrayCallback decoded = DecodeTrayCallback(1, 517, false);
  EXPECT_EQ(decoded.message, 517);
  EXPECT_FALSE(decoded.anchor.has_value());
}

}  // namespace
}  // namespace hoplark::host
