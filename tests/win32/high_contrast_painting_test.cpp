// The editor painted as in a high-contrast theme. Wine cannot switch one on
// (SPI_SETHIGHCONTRAST fails), so a stand-in answers the window's question,
// and the colours are the system's as Wine has them.
#include <gtest/gtest.h>

#include <vector>

#include "client_snapshot.h"
#include "editor/hotkey_editor_design.h"
#include "editor/hotkey_editor_win32.h"
#include "platform/high_contrast.h"
#include "platform/win32/windowing/app_messages.h"
#include "platform/win32/windowing/dpi.h"
#include "platform/win32/toolkit/gdi_handles.h"

namespace hoplark::editor {
namespace {

using namespace platform::win32;

constexpr std::size_t kDigit1 = 12, kA = 22;

class HighContrastStandIn final : public platform::HighContrast {
 public:
  bool isOn() override { return on; }
  bool on = true;
};

class HighContrastPaintingTest : public ::testing::Test {
 protected:
  HighContrastPaintingTest() {
    view.create();
    view.setKeyButtonDown(kA);
  }
  ~HighContrastPaintingTest() override { view.destroy(); }

  HWND keyGroup() const { return GetDlgItem(view.handle(), kEditorKeyGroupId); }
  POINT centreOf(std::size_t key) const {
    const TwipsRect place = KeyButtonPlace(key);
    const UINT dpi = DpiOfWindow(view.handle());
    return {TwipsToPixels(place.left + place.width / 2, dpi), TwipsToPixels(place.top + place.height / 2, dpi)};
  }
  POINT belowKeyLabel(std::size_t key) const {
    const TwipsRect label = KeyLabelPlace(key);
    const UINT dpi = DpiOfWindow(view.handle());
    return {TwipsToPixels(label.left - 60, dpi), TwipsToPixels(label.bottom() + 30, dpi)};
  }

  HighContrastStandIn highContrast;
  HotkeyEditorWin32 view{highContrast};
};

TEST_F(HighContrastPaintingTest, TheDownKeyIsFilledWithTheHighlightOnTheSystemsFaces) {
  ASSERT_TRUE(keyGroup());
  const testing::ClientSnapshot picture(keyGroup());
  EXPECT_EQ(picture.at(centreOf(kA)), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(picture.at(centreOf(kDigit1)), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(picture.at(belowKeyLabel(kDigit1)), GetSysColor(COLOR_WINDOW)) << "the ground between the rows";
}

TEST(HighContrastSwitchTest, ATurnToHighContrastWhileTheEditorIsOpenRepaintsIt) {
  struct Change {
    const char* name;
    UINT message;
    WPARAM wParam;
    const wchar_t* setting;
  };
  const std::vector<Change> changes{
      {"system colours", WM_SYSCOLORCHANGE, 0, nullptr},
      {"high contrast", WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, nullptr},
      {"high contrast, by name", WM_SETTINGCHANGE, 0, L"HighContrast"},
      {"the theme's colour set", WM_SETTINGCHANGE, 0, L"ImmersiveColorSet"},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    HighContrastStandIn highContrast;
    highContrast.on = false;
    HotkeyEditorWin32 view(highContrast);
    view.create();
    view.setKeyButtonDown(kA);
    const HWND group = GetDlgItem(view.handle(), kEditorKeyGroupId);
    const TwipsRect place = KeyButtonPlace(kA);
    const UINT dpi = DpiOfWindow(view.handle());
    const POINT centre{TwipsToPixels(place.left + place.width / 2, dpi),
                       TwipsToPixels(place.top + place.height / 2, dpi)};
    EXPECT_EQ(testing::ClientSnapshot(group).at(centre), RGB(192, 192, 192)) << "the design's grey, sunken";

    highContrast.on = true;
    SendMessageW(view.handle(), change.message, change.wParam, reinterpret_cast<LPARAM>(change.setting));
    EXPECT_EQ(testing::ClientSnapshot(group).at(centre), GetSysColor(COLOR_HIGHLIGHT));
    view.destroy();
  }
}

}  // namespace
}  // namespace hoplark::editor
