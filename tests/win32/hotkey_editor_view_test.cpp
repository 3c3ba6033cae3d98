#include "editor/hotkey_editor_win32.h"

#include <gtest/gtest.h>

#include <vector>

#include "effects/center_form.h"
#include "platform/win32/dpi.h"
#include "platform/win32/win32_screen.h"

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

}  // namespace
}  // namespace hoplark::editor
