#include "host/tray_callback.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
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
    TrayEvent event;
    ScreenPoint anchor;
  };
  const std::vector<Case> cases{
      // The icon's id in the high word of lParam is not part of the message.
      {Pack(1004, 748), static_cast<std::int64_t>(Pack(0x007B, 1)), TrayEvent::ContextMenu, {1004, 748}},
      {Pack(10, 20), static_cast<std::int64_t>(Pack(0x0401, 0x7FFF)), TrayEvent::KeySelect, {10, 20}},
      // Monitors left of and above the primary one: negative coordinates.
      {Pack(-1200, -8), static_cast<std::int64_t>(Pack(517, 1)), TrayEvent::RightClick, {-1200, -8}},
      {Pack(-1, 0), static_cast<std::int64_t>(Pack(0x0400, 1)), TrayEvent::Select, {-1, 0}},
      // Bits above the two words are not the anchor's.
      {Pack(300, 400) | 0xABCD'0000'0000ULL, static_cast<std::int64_t>(Pack(515, 1)), TrayEvent::DoubleClick,
       {300, 400}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.event));
    const TrayCallback decoded = DecodeTrayCallback(c.wParam, c.lParam, true);
    EXPECT_EQ(decoded.event, c.event);
    ASSERT_TRUE(decoded.anchor.has_value());
    EXPECT_EQ(*decoded.anchor, c.anchor);
  }
}

// The shell's message numbers (WM_ and NIN_ values) for each event; every
// other mouse message of the icon is one the host ignores.
TEST(DecodeTrayCallbackTest, EachMessageOfTheIconIsItsEvent) {
  const std::vector<std::pair<int, TrayEvent>> cases{
      {0x0202, TrayEvent::Click},       {0x0203, TrayEvent::DoubleClick}, {0x0205, TrayEvent::RightClick},
      {0x0400, TrayEvent::Select},      {0x0401, TrayEvent::KeySelect},   {0x007B, TrayEvent::ContextMenu},
      {0x0200, TrayEvent::Other},  // the pointer moved
      {0x0201, TrayEvent::Other},  // the left button went down
      {0x0204, TrayEvent::Other},  // the right button went down
      {0x0206, TrayEvent::Other},  // a right double click
      {0x0207, TrayEvent::Other},  // the middle button
      {0x0209, TrayEvent::Other},
      {0x0402, TrayEvent::Other},  // the balloon shown (NIN_BALLOONSHOW)
      {0, TrayEvent::Other},
  };
  for (const auto& [message, event] : cases) {
    SCOPED_TRACE(message);
    EXPECT_EQ(DecodeTrayCallback(Pack(1, 1), static_cast<std::int64_t>(Pack(message, 1)), true).event, event);
    // The original version puts the message in lParam as it stands.
    EXPECT_EQ(DecodeTrayCallback(1, message, false).event, event);
  }
}

TEST(DecodeTrayCallbackTest, TheOriginalVersionCarriesTheMessageAndNoAnchor) {
  // wParam is the icon's id there, not a point.
  const TrayCallback decoded = DecodeTrayCallback(1, 517, false);
  EXPECT_EQ(decoded.event, TrayEvent::RightClick);
  EXPECT_FALSE(decoded.anchor.has_value());
}

}  // namespace
}  // namespace hoplark::host
