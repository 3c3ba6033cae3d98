// What the group draws, read back from a bitmap it painted into.
#include <gtest/gtest.h>

#include "client_snapshot.h"
#include "key_group_fixture.h"
#include "platform/win32/gdi_handles.h"
#include "platform/win32/key_button_painting.h"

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
