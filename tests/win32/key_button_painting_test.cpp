// What the group draws, read back from a bitmap it painted into.
#include <gtest/gtest.h>

#include "client_snapshot.h"
#include "key_group_fixture.h"
#include "platform/win32/toolkit/gdi_handles.h"
#include "platform/win32/controls/key_button_painting.h"

namespace hoplark::platform::win32::testing {
namespace {

constexpr std::size_t kDigit1 = 12, kA = 22;
constexpr COLORREF kGrey = RGB(192, 192, 192);
constexpr COLORREF kLabelBlue = RGB(0, 0, 192);

class KeyButtonPaintingTest : public KeyGroupFixture {
 protected:
  // The corner just inside a key's outer edge: lit on a raised key, in deep
  // shadow on a sunken one.
  POINT innerCorner(std::size_t button) const {
    const RECT& r = group_.buttonBounds()[button];
    return {r.left + 1, r.top + 1};
  }
  POINT betweenRows(std::size_t button) const {
    const RECT& r = group_.buttonBounds()[button];
    return {(r.left + r.right) / 2, r.bottom + 5};
  }
};

TEST_F(KeyButtonPaintingTest, DrawsRaisedKeysOnGreyAndTheDownKeySunken) {
  group_.setDown(kA);
  const ClientSnapshot picture(groupWindow());
  EXPECT_EQ(picture.at(centreOf(kA)), kGrey);
  EXPECT_EQ(picture.at(centreOf(kDigit1)), kGrey);
  EXPECT_EQ(picture.at(betweenRows(kA)), kGrey) << "without a painter the ground is grey";
  EXPECT_EQ(picture.at(innerCorner(kDigit1)), GetSysColor(COLOR_3DHILIGHT));
  EXPECT_EQ(picture.at(innerCorner(kA)), GetSysColor(COLOR_3DDKSHADOW));
}

// The pixels of the ring where the focus rectangle is drawn that are not
// the key's face.
int FocusRingInk(const ClientSnapshot& picture, const RECT& key) {
  RECT ring = key;
  InflateRect(&ring, -3, -3);
  int ink = 0;
  for (LONG x = ring.left; x < ring.right; ++x) {
    ink += picture.at({x, ring.top}) != kGrey;
    ink += picture.at({x, ring.bottom - 1}) != kGrey;
  }
  return ink;
}

// Keeps the keyboard-cues setting as it was when the test began.
class KeyboardCuesSetting {
 public:
  KeyboardCuesSetting() { SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &saved_, 0); }
  ~KeyboardCuesSetting() { set(saved_ != FALSE); }
  KeyboardCuesSetting(const KeyboardCuesSetting&) = delete;
  KeyboardCuesSetting& operator=(const KeyboardCuesSetting&) = delete;
  static bool set(bool alwaysShown) {
    return SystemParametersInfoW(SPI_SETKEYBOARDCUES, 0, reinterpret_cast<void*>(static_cast<UINT_PTR>(alwaysShown)),
                                 0) != FALSE;
  }

 private:
  BOOL saved_ = FALSE;
};

bool RunsUnderWine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// Wine keeps no UI state (measured: WM_QUERYUISTATE answers 0 after
// WM_CHANGEUISTATE and WM_UPDATEUISTATE alike), so this runs on Windows only.
TEST_F(KeyButtonPaintingTest, TheFocusRectangleShowsOnceTheKeyboardIsUsedOrWhenCuesAreAlwaysShown) {
  if (RunsUnderWine()) GTEST_SKIP() << "Wine keeps no UI state: the focus rectangle always shows";
  const KeyboardCuesSetting cues;
  ASSERT_TRUE(KeyboardCuesSetting::set(false));
  group_.takeFocus(kA);
  const HWND topLevel = GetAncestor(groupWindow(), GA_ROOT);
  const RECT key = group_.buttonBounds()[kA];

  SendMessageW(topLevel, WM_CHANGEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS), 0);
  EXPECT_EQ(FocusRingInk(ClientSnapshot(groupWindow()), key), 0) << "used by the mouse only: no focus rectangle";

  SendMessageW(topLevel, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
  EXPECT_GT(FocusRingInk(ClientSnapshot(groupWindow()), key), 0) << "the keyboard was used";

  SendMessageW(topLevel, WM_CHANGEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS), 0);
  ASSERT_TRUE(KeyboardCuesSetting::set(true));
  EXPECT_GT(FocusRingInk(ClientSnapshot(groupWindow()), key), 0) << "cues always shown";
}

class KeyButtonBackgroundTest : public KeyButtonPaintingTest {
 protected:
  KeyButtonBackgroundTest() {
    background_ = [this](HDC dc, const RECT& clientArea) {
      paintedArea_ = clientArea;
      const UniqueBrush blue(CreateSolidBrush(kLabelBlue));
      FillRect(dc, &clientArea, blue.get());
      SelectObject(dc, GetStockObject(BLACK_PEN));  // left selected: the group restores the DC
    };
  }
  RECT paintedArea_{};
};

TEST_F(KeyButtonBackgroundTest, TheOwnerPaintsBeneathTheKeys) {
  const ClientSnapshot picture(groupWindow());
  RECT client{};
  GetClientRect(groupWindow(), &client);
  EXPECT_TRUE(EqualRect(&paintedArea_, &client));
  EXPECT_EQ(picture.at(betweenRows(kA)), kLabelBlue);
  EXPECT_EQ(picture.at(centreOf(kA)), kGrey) << "the keys are drawn over it";
}

}  // namespace
}  // namespace hoplark::platform::win32::testing
