#include "platform/win32/windowing/dpi.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <initializer_list>

#include "platform/win32/toolkit/handles.h"

namespace hoplark::platform::win32 {
namespace {

TEST(TwipsToPixels, ScalesWithTheDpiRoundingToTheNearestPixel) {
  struct Case {
    double twips;
    UINT dpi;
    int pixels;
  };
  const Case cases[] = {
      {1440, 96, 96},  {1440, 144, 144}, {1440, 120, 120}, {0, 144, 0},
      {495, 96, 33},   {495, 144, 50},   // 49.5 rounds up
      {8055, 96, 537}, {8055, 144, 806}, {6315, 96, 421}, {6315, 144, 632},
      {15, 96, 1},     {7, 96, 0},       {8, 96, 1},  // just under and just over half a pixel
      {-495, 144, -50}, {-7.5, 96, -1},  // halves away from zero, below zero too
      {1500.4, 96, 100}, {-32768, 96, -2185},
  };
  for (const Case& c : cases) EXPECT_EQ(TwipsToPixels(c.twips, c.dpi), c.pixels) << c.twips << " at " << c.dpi;
}

TEST(PixelsToTwips, GivesTheTwipsThatTwipsToPixelsTurnsBackIntoTheSamePixels) {
  EXPECT_EQ(PixelsToTwips(96, 96), 1440.0f);
  EXPECT_EQ(PixelsToTwips(806, 144), 8060.0f);
  EXPECT_EQ(PixelsToTwips(-3, 96), -45.0f);
  for (const UINT dpi : {96u, 120u, 144u, 192u}) {
    for (int pixels = -40; pixels <= 40; ++pixels) {
      EXPECT_EQ(TwipsToPixels(PixelsToTwips(pixels, dpi), dpi), pixels) << pixels << " at " << dpi;
    }
  }
}

TEST(FontHeightForDpi, GivesTheCharacterHeightInPixels) {
  struct Case {
    float points;
    UINT dpi;
    int height;
  };
  const Case cases[] = {
      {8.25f, 96, -11}, {9.75f, 96, -13}, {8.25f, 120, -14}, {8.25f, 144, -17}, {9.75f, 144, -20}, {12.0f, 192, -32},
  };
  for (const Case& c : cases) EXPECT_EQ(FontHeightForDpi(c.points, c.dpi), c.height) << c.points << " at " << c.dpi;
}

TEST(CreateFontForDpi, MakesTheDesignedFontAtThatDpi) {
  const UniqueFont font = CreateFontForDpi({L"MS Sans Serif", 8.25f, FW_BOLD}, 144);
  ASSERT_TRUE(font);
  LOGFONTW made{};
  ASSERT_EQ(GetObjectW(font.get(), sizeof made, &made), static_cast<int>(sizeof made));
  EXPECT_EQ(made.lfHeight, -17);
  EXPECT_EQ(made.lfWeight, FW_BOLD);
  EXPECT_STREQ(made.lfFaceName, L"MS Sans Serif");
}

TEST(ScreenDpi, IsThePrimaryMonitorsDpi) {
  // The test prefix has one monitor, at the system DPI.
  EXPECT_EQ(ScreenDpi(), SystemDpi());
}

TEST(OuterRectForClient, AddsTheTitleBarAndBorder) {
  const RECT client{0, 0, 200, 100};
  const RECT outer = OuterRectForClient(client, WS_OVERLAPPED | WS_CAPTION, 0, 96);
  EXPECT_LT(outer.left, 0);
  EXPECT_LT(outer.top, outer.left) << "the title bar is above the client area";
  EXPECT_EQ(outer.right - 200, -outer.left) << "the border is the same on both sides";
  EXPECT_GT(outer.bottom, 100);
}

TEST(DpiOfWindow, FallsBackToTheSystemDpi) {
  EXPECT_GT(SystemDpi(), 0u);
  EXPECT_EQ(DpiOfWindow(nullptr), SystemDpi());
  // This test program declares no DPI awareness, so its windows see the
  // system DPI (virtualised to 96 where scaling is on).
  const UniqueWindow window(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 10, 10, nullptr, nullptr,
                                            GetModuleHandleW(nullptr), nullptr));
  ASSERT_TRUE(window);
  EXPECT_EQ(DpiOfWindow(window.get()), SystemDpi());
}

}  // namespace
}  // namespace hoplark::platform::win32
