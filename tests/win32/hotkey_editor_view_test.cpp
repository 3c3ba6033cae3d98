#include "editor/hotkey_editor_win32.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "client_snapshot.h"
#include "effects/center_form.h"
#include "platform/win32/windowing/app_messages.h"
#include "platform/win32/windowing/dpi.h"
#include "platform/win32/toolkit/gdi_handles.h"
#include "platform/win32/controls/three_d_frame.h"
#include "platform/win32/services/win32_screen.h"

namespace hoplark::editor {
namespace {

using platform::win32::FontHeightForDpi;
using platform::win32::PixelsToTwips;
using platform::win32::ScreenDpi;

// The window's controls in its client coordinates, in the order of their
// creation.
std::vector<RECT> ControlPlaces(HWND window) {
  std::vector<RECT> places;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    RECT place{};
    GetWindowRect(child, &place);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
    places.push_back(place);
  }
  return places;
}

TEST(HotkeyEditorWin32, AtANewDpiTakesTheOfferedPlaceAndLaysOutItsControlsAndFontsAgain) {
  HotkeyEditorWin32 view;
  view.create();
  const HWND window = view.handle();
  ASSERT_TRUE(window);
  ASSERT_EQ(platform::win32::DpiOfWindow(window), 96u) << "the test prefix runs at 96 DPI";
  const std::vector<RECT> before = ControlPlaces(window);
  ASSERT_EQ(before.size(), 8u);

  SIZE offered{};
  EXPECT_TRUE(SendMessageW(window, WM_GETDPISCALEDSIZE, 144, reinterpret_cast<LPARAM>(&offered)));
  const RECT suggested{40, 30, 40 + offered.cx, 30 + offered.cy};
  SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));

  RECT outer{};
  GetWindowRect(window, &outer);
  EXPECT_TRUE(EqualRect(&outer, &suggested));
  const std::vector<RECT> after = ControlPlaces(window);
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_NEAR(after[i].left, 1.5 * before[i].left, 1.0) << "control " << i;
    EXPECT_NEAR(after[i].top, 1.5 * before[i].top, 1.0) << "control " << i;
    EXPECT_NEAR(after[i].right, 1.5 * before[i].right, 1.0) << "control " << i;
    EXPECT_NEAR(after[i].bottom, 1.5 * before[i].bottom, 1.0) << "control " << i;
  }
  const HWND ctrl = FindWindowExW(window, nullptr, L"Button", L"Ctrl");
  LOGFONTW font{};
  ASSERT_TRUE(GetObjectW(reinterpret_cast<HFONT>(SendMessageW(ctrl, WM_GETFONT, 0, 0)), sizeof font, &font));
  EXPECT_EQ(font.lfHeight, FontHeightForDpi(8.25f, 144));
  EXPECT_EQ(font.lfWeight, FW_BOLD);
  view.destroy();
}

bool SamePlaces(const std::vector<RECT>& a, const std::vector<RECT>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!EqualRect(&a[i], &b[i])) return false;
  }
  return true;
}

RECT OuterRect(HWND window) {
  RECT outer{};
  GetWindowRect(window, &outer);
  return outer;
}

LONG FontHeight(HWND control) {
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font);
  return font.lfHeight;
}

// A slide may carry the window across monitors of other scales: it keeps its
// size, places and fonts on the way, and takes its monitor's DPI at rest.
// Wine's only monitor is at 96 DPI, so the window first takes 144 at rest,
// then crosses back to 96 while it moves.
TEST(HotkeyEditorWin32, WhileASlideMovesItADpiChangeChangesNothingAndAtRestItTakesItsMonitorsDpi) {
  HotkeyEditorWin32 view;
  view.create();
  const HWND window = view.handle();
  ASSERT_TRUE(window);
  ASSERT_EQ(platform::win32::DpiOfWindow(window), 96u) << "the test prefix runs at 96 DPI";
  const HWND ctrl = FindWindowExW(window, nullptr, L"Button", L"Ctrl");
  ASSERT_TRUE(ctrl);
  const RECT at96 = OuterRect(window);
  const std::vector<RECT> placesAt96 = ControlPlaces(window);

  // Moving: the system asks for the size at 144 and gets the present one;
  // the change it then reports is not taken.
  view.motionStarts();
  SIZE offered{1, 1};
  EXPECT_TRUE(SendMessageW(window, WM_GETDPISCALEDSIZE, 144, reinterpret_cast<LPARAM>(&offered)));
  EXPECT_EQ(offered.cx, at96.right - at96.left);
  EXPECT_EQ(offered.cy, at96.bottom - at96.top);
  const RECT scaled{at96.left, at96.top, at96.left + (at96.right - at96.left) * 3 / 2,
                    at96.top + (at96.bottom - at96.top) * 3 / 2};
  SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&scaled));
  RECT outer = OuterRect(window);
  EXPECT_TRUE(EqualRect(&outer, &at96));
  EXPECT_TRUE(SamePlaces(ControlPlaces(window), placesAt96));
  EXPECT_EQ(FontHeight(ctrl), FontHeightForDpi(8.25f, 96));
  view.motionEnds();  // at rest on the 96-DPI monitor, as laid out
  outer = OuterRect(window);
  EXPECT_TRUE(EqualRect(&outer, &at96));

  // At rest, a change of DPI is taken at once.
  EXPECT_TRUE(SendMessageW(window, WM_GETDPISCALEDSIZE, 144, reinterpret_cast<LPARAM>(&offered)));
  EXPECT_GT(offered.cx, at96.right - at96.left);
  const RECT suggested{at96.left, at96.top, at96.left + offered.cx, at96.top + offered.cy};
  SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  outer = OuterRect(window);
  EXPECT_TRUE(EqualRect(&outer, &suggested));
  EXPECT_EQ(FontHeight(ctrl), FontHeightForDpi(8.25f, 144));

  // Moving again, it is carried back onto the 96-DPI monitor: nothing
  // changes until it rests, and then it is laid out for 96 where it stands.
  view.motionStarts();
  SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&at96));
  outer = OuterRect(window);
  EXPECT_TRUE(EqualRect(&outer, &suggested));
  EXPECT_EQ(FontHeight(ctrl), FontHeightForDpi(8.25f, 144));
  view.motionEnds();
  outer = OuterRect(window);
  EXPECT_TRUE(EqualRect(&outer, &at96));
  EXPECT_TRUE(SamePlaces(ControlPlaces(window), placesAt96));
  EXPECT_EQ(FontHeight(ctrl), FontHeightForDpi(8.25f, 96));
  view.destroy();
}

TEST(HotkeyEditorWin32, PlacesAndSizesAreTwipsOfTheOuterRectangleAndNothingWithoutAWindow) {
  HotkeyEditorWin32 view;
  EXPECT_EQ(view.left(), 0.0f);
  EXPECT_EQ(view.width(), 0.0f);
  view.setLeft(1500);  // does nothing
  view.setChecked(ModifierBox::Ctrl, true);
  EXPECT_FALSE(view.isChecked(ModifierBox::Ctrl));

  view.create();
  ASSERT_TRUE(view.handle());
  view.setLeft(1500);
  view.setTop(-750.5f);
  RECT outer{};
  GetWindowRect(view.handle(), &outer);
  const UINT dpi = ScreenDpi();
  EXPECT_EQ(outer.left, platform::win32::TwipsToPixels(1500, dpi));
  EXPECT_EQ(outer.top, platform::win32::TwipsToPixels(-750.5, dpi));
  EXPECT_EQ(view.left(), PixelsToTwips(outer.left, dpi));
  EXPECT_EQ(view.top(), PixelsToTwips(outer.top, dpi));
  EXPECT_EQ(view.width(), PixelsToTwips(outer.right - outer.left, dpi));
  EXPECT_EQ(view.height(), PixelsToTwips(outer.bottom - outer.top, dpi));
  // The designed client area and the frame around it.
  EXPECT_GT(view.width(), 8055.0f);
  EXPECT_GT(view.height(), 6315.0f);

  for (const ModifierBox box : {ModifierBox::Alt, ModifierBox::Ctrl, ModifierBox::Shift, ModifierBox::WinKey}) {
    EXPECT_FALSE(view.isChecked(box)) << "a new window has every box unchecked";
    view.setChecked(box, true);
    EXPECT_TRUE(view.isChecked(box));
  }
  view.hide();
  EXPECT_FALSE(IsWindowVisible(view.handle()));
  view.destroy();
  EXPECT_EQ(view.handle(), nullptr);
  EXPECT_EQ(view.top(), 0.0f);

  view.create();
  EXPECT_FALSE(view.isChecked(ModifierBox::Ctrl)) << "each opening starts afresh";
  view.destroy();
}

// The screen's twips and the window's are one unit: centring in twips
// centres in pixels.
TEST(HotkeyEditorWin32, CentredWithTheScreensSizeItStandsInTheMiddleOfTheScreen) {
  HotkeyEditorWin32 view;
  view.create();
  ASSERT_TRUE(view.handle());
  platform::win32::Win32Screen screen;
  EXPECT_EQ(screen.widthTwips(), PixelsToTwips(GetSystemMetrics(SM_CXSCREEN), ScreenDpi()));
  effects::CenterForm(screen, view);
  RECT outer{};
  GetWindowRect(view.handle(), &outer);
  EXPECT_NEAR(outer.left + outer.right, GetSystemMetrics(SM_CXSCREEN), 1);
  EXPECT_NEAR(outer.top + outer.bottom, GetSystemMetrics(SM_CYSCREEN), 1);
  view.destroy();
}

// The key frame's caption is painted, not a window's text. It is read back
// by painting the designed caption the same way and comparing the band of
// the key area that it stands in, pixel by pixel: its blanks place the
// text and the gap in the frame's line.
TEST(HotkeyEditorWin32, TheKeyFramesCaptionIsPaintedAsDesigned) {
  using namespace platform::win32;
  HotkeyEditorWin32 view;
  view.create();
  ASSERT_EQ(DpiOfWindow(view.handle()), 96u) << "the test prefix runs at 96 DPI";
  const HWND keyArea = GetDlgItem(view.handle(), kEditorKeyGroupId);
  ASSERT_TRUE(keyArea);
  // The window's own font, which the check boxes use as well.
  const HWND ctrl = FindWindowExW(view.handle(), nullptr, L"Button", L"Ctrl");
  const auto font = reinterpret_cast<HFONT>(SendMessageW(ctrl, WM_GETFONT, 0, 0));
  ASSERT_TRUE(font);
  const testing::ClientSnapshot painted(keyArea);

  constexpr std::wstring_view kDesignedCaption = L"    PLUS ...  ";
  constexpr COLORREF kGrey = RGB(192, 192, 192);
  RECT client{};
  GetClientRect(keyArea, &client);
  const UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
  const UniqueBitmap bitmap(testing::ClientSizedBitmap(keyArea));
  const SelectionScope selected(dc.get(), bitmap.get());
  const UniqueBrush grey(CreateSolidBrush(kGrey));
  FillRect(dc.get(), &client, grey.get());
  PaintThreeDFrame(dc.get(), client, kDesignedCaption, font, kGrey, RGB(0, 0, 0), TwipsToPixels(90, 96));
  SIZE text{};
  {
    const SelectionScope selectedFont(dc.get(), font);
    GetTextExtentPoint32W(dc.get(), kDesignedCaption.data(), static_cast<int>(kDesignedCaption.size()), &text);
  }
  ASSERT_GT(text.cy, 0);

  int differing = 0, black = 0;
  POINT firstDifference{-1, -1};
  for (int y = 0; y < text.cy; ++y) {
    for (int x = 0; x < client.right; ++x) {
      const COLORREF pixel = painted.at({x, y});
      if (pixel == RGB(0, 0, 0)) ++black;
      if (pixel == GetPixel(dc.get(), x, y)) continue;
      if (differing++ == 0) firstDifference = {x, y};
    }
  }
  EXPECT_GT(black, 0) << "no caption painted";
  EXPECT_EQ(differing, 0) << "first at " << firstDifference.x << "," << firstDifference.y;
  view.destroy();
}

}  // namespace
}  // namespace hoplark::editor
