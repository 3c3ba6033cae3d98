/*
 * Compares requests for the tray icon's menu with the placements PlaceTrayMenu returns for them,
 * without opening a menu. A request holds an optional anchor, the mouse position, how the menu was
 * opened, the optional icon and work area, and the reading direction. The expected placement holds
 * the point, whether the menu's right edge goes there, an optional rectangle to keep clear, and
 * whether the menu gives way vertically (true) or sideways (false). Both tests share the monitor
 * layouts below.
 */
#include "host/tray_menu_placement.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace hoplark::host {
namespace {

// A 1920 x 1080 monitor whose 48-pixel taskbar is at one of its edges, and
// an icon of 24 pixels in it.
constexpr ScreenRect kBottomWork{0, 0, 1920, 1032}, kBottomIcon{1800, 1044, 1824, 1068};
constexpr ScreenRect kTopWork{0, 48, 1920, 1080}, kTopIcon{1800, 12, 1824, 36};
constexpr ScreenRect kLeftWork{48, 0, 1920, 1080}, kLeftIcon{12, 900, 36, 924};
constexpr ScreenRect kRightWork{0, 0, 1872, 1080}, kRightIcon{1884, 900, 1908, 924};
// No strip is taken off here, so the icon lies inside the work area and its own rectangle is kept
// clear unstretched.
constexpr ScreenRect kWholeMonitor{0, 0, 1920, 1080};

TEST(PlaceTrayMenu, FromTheKeyboardTheMenuKeepsClearOfTheIconAndItsTaskbar) {
  struct Case {
    const char* name;
    ScreenRect icon;
    std::optional<ScreenRect> workArea;
    bool rightToLeft;
    TrayMenuPlacement expected;
  };
  // The rectangle to keep clear is the icon stretched to the work area's edge on the taskbar's
  // side. At the bottom its top goes from 1044 up to 1032; at the left its right side goes from 36
  // to 48.
  const std::vector<Case> cases{
      {"taskbar at the bottom", kBottomIcon, kBottomWork, false,
       {{1800, 1044}, false, ScreenRect{1800, 1032, 1824, 1068}, true}},
      {"right-to-left reading: the menu's right edge at the icon's", kBottomIcon, kBottomWork, true,
       {{1824, 1044}, true, ScreenRect{1800, 1032, 1824, 1068}, true}},
      {"taskbar at the top", kTopIcon, kTopWork, false, {{1800, 12}, false, ScreenRect{1800, 12, 1824, 48}, true}},
      {"taskbar at the left: the menu moves sideways", kLeftIcon, kLeftWork, false,
       {{12, 900}, false, ScreenRect{12, 900, 48, 924}, false}},
      {"taskbar at the right", kRightIcon, kRightWork, false,
       {{1884, 900}, false, ScreenRect{1872, 900, 1908, 924}, false}},
      {"an auto-hidden taskbar leaves the whole monitor to work in", kBottomIcon, kWholeMonitor, false,
       {{1800, 1044}, false, kBottomIcon, true}},
      {"the work area unknown: the icon alone", kBottomIcon, std::nullopt, false,
       {{1800, 1044}, false, kBottomIcon, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The mouse is put at (5, 5), far from every icon, so a placement taken from it instead of the
    // anchor fails in each row.
    const TrayMenuRequest request{ScreenPoint{c.icon.left, c.icon.top}, ScreenPoint{5, 5}, MenuOpening::ByKeyboard,
                                  c.icon, c.workArea, c.rightToLeft};
    EXPECT_EQ(PlaceTrayMenu(request), c.expected);
  }
}

TEST(PlaceTrayMenu, WithTheMouseOrWithoutTheIconsPlaceTheMenuOpensAtTheAnchorAsBefore) {
  struct Case {
    const char* name;
    TrayMenuRequest request;
    TrayMenuPlacement expected;
  };
  // The first two rows supply icon and work area and still expect nothing kept clear: the mouse
  // opening decides. Right to left, the point stays at the click, 1810, and does not move to the
  // icon's right edge, 1824.
  const std::vector<Case> cases{
      {"a right click: at the click",
       {ScreenPoint{1810, 1050}, {1, 1}, MenuOpening::ByMouse, kBottomIcon, kBottomWork, false},
       {{1810, 1050}, false, std::nullopt, true}},
      {"a right click, right to left",
       {ScreenPoint{1810, 1050}, {1, 1}, MenuOpening::ByMouse, kBottomIcon, kBottomWork, true},
       {{1810, 1050}, true, std::nullopt, true}},
      {"the keyboard, the icon's rectangle unknown",
       {ScreenPoint{1800, 1044}, {1, 1}, MenuOpening::ByKeyboard, std::nullopt, kBottomWork, false},
       {{1800, 1044}, false, std::nullopt, true}},
      {"no anchor (the original callback): at the mouse",
       {std::nullopt, {700, 1060}, MenuOpening::ByMouse, std::nullopt, std::nullopt, false},
       {{700, 1060}, false, std::nullopt, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PlaceTrayMenu(c.request), c.expected);
  }
}

}  // namespace
}  // namespace hoplark::host
