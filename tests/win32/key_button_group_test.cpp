#include "platform/win32/controls/key_button_group.h"

#include <gtest/gtest.h>

#include "key_group_fixture.h"

namespace hoplark::platform::win32::testing {
namespace {

// Button indexes by key, in the editor's order.
constexpr std::size_t kF1 = 0, kF2 = 1, kF11 = 10, kF12 = 11;
constexpr std::size_t kDigit1 = 12, kDigit2 = 13, kDigit0 = 21;
constexpr std::size_t kA = 22, kJ = 31, kM = 34, kN = 35, kZ = 47;

using KeyButtonGroupTest = KeyGroupFixture;
using Press = KeyGroupFixture::Press;

TEST_F(KeyButtonGroupTest, StartsWithNoButtonDown) {
  EXPECT_EQ(group_.buttonCount(), 48u);
  EXPECT_FALSE(group_.downButton());
  EXPECT_TRUE(presses_.empty());
}

TEST_F(KeyButtonGroupTest, SetDownIsReportedAsAPressAndReleasesTheOther) {
  group_.setDown(kDigit1);
  EXPECT_EQ(group_.downButton(), kDigit1);
  group_.setDown(kM);
  EXPECT_EQ(group_.downButton(), kM);
  group_.setDown(kM);  // already down: stays down, still a press
  EXPECT_EQ(group_.downButton(), kM);
  EXPECT_EQ(presses_, (std::vector<Press>{{kDigit1, true}, {kM, true}, {kM, true}}));

  group_.setDown(48);  // beyond the buttons
  EXPECT_EQ(group_.downButton(), kM);
  EXPECT_EQ(presses_.size(), 3u);
}

TEST_F(KeyButtonGroupTest, AClickMovesTheDownStateAndClickingTheDownButtonKeepsIt) {
  click(kF1);
  EXPECT_EQ(group_.downButton(), kF1);
  click(kZ);
  EXPECT_EQ(group_.downButton(), kZ);
  click(kZ);
  EXPECT_EQ(group_.downButton(), kZ);
  EXPECT_EQ(presses_, (std::vector<Press>{{kF1, true}, {kZ, true}, {kZ, true}}));
  EXPECT_EQ(GetFocus(), groupWindow()) << "a click takes the keyboard focus";
  EXPECT_EQ(group_.focusedButton(), kZ);
}

TEST_F(KeyButtonGroupTest, ReleasingTheMouseAwayFromTheButtonPressesNothing) {
  group_.setDown(kA);
  presses_.clear();
  mouseDownUp(centreOf(kF1), centreOf(kF2));  // dragged off onto another key
  mouseDownUp(centreOf(kF1), {2, 2});         // dragged off the keys
  const RECT& a = group_.buttonBounds()[kA];
  const POINT betweenRows{(a.left + a.right) / 2, a.bottom + 5};
  mouseDownUp(betweenRows, betweenRows);
  EXPECT_TRUE(presses_.empty());
  EXPECT_EQ(group_.downButton(), kA);
}

TEST_F(KeyButtonGroupTest, WhereKeysOverlapTheOneDrawnOnTopIsPressed) {
  const RECT& f1 = group_.buttonBounds()[kF1];
  const RECT& f2 = group_.buttonBounds()[kF2];
  ASSERT_LT(f2.left, f1.right) << "the keys of a row overlap by a pixel";
  const POINT overlap{f2.left, (f1.top + f1.bottom) / 2};
  mouseDownUp(overlap, overlap);
  EXPECT_EQ(group_.downButton(), kF2);
}

TEST_F(KeyButtonGroupTest, ArrowKeysMoveTheFocusWithinRowsAndToTheNearestKeyOfTheNextRow) {
  struct Case {
    std::size_t from;
    WPARAM key;
    std::size_t to;
  };
  const Case cases[] = {
      {kF1, VK_RIGHT, kF2},      {kF2, VK_LEFT, kF1},      {kF12, VK_RIGHT, kF12},  // the row's end
      {kF1, VK_LEFT, kF1},       {kDigit0, VK_RIGHT, kDigit0}, {kA, VK_LEFT, kA},   // no wrapping
      {kF1, VK_DOWN, kDigit1},   {kF11, VK_DOWN, kDigit0},  {kF12, VK_DOWN, kDigit0},  // a shorter row
      {kDigit0, VK_DOWN, kJ},    {kDigit0, VK_UP, kF1 + 9}, {kDigit1, VK_UP, kF1},
      {kM, VK_DOWN, kZ},         {kN, VK_UP, kA},           {kZ, VK_UP, kM},
      {kF1, VK_UP, kF1},         {kZ, VK_DOWN, kZ},         // top and bottom rows
  };
  for (const Case& c : cases) {
    group_.takeFocus(c.from);
    key(c.key);
    EXPECT_EQ(group_.focusedButton(), c.to) << "from " << c.from << " with key " << c.key;
  }
  EXPECT_TRUE(presses_.empty()) << "moving the focus presses nothing";
  EXPECT_FALSE(group_.downButton());
}

TEST_F(KeyButtonGroupTest, SpacePressesTheFocusedButtonOncePerStroke) {
  group_.takeFocus(kF1);
  key(VK_RIGHT);
  key(VK_DOWN);
  key(VK_SPACE);
  EXPECT_EQ(group_.downButton(), kDigit2);
  key(VK_SPACE, true);  // held down: no second press
  key(VK_RIGHT);
  key(VK_SPACE);
  EXPECT_EQ(group_.downButton(), kDigit2 + 1);
  EXPECT_EQ(presses_, (std::vector<Press>{{kDigit2, true}, {kDigit2 + 1, true}}));
}

TEST_F(KeyButtonGroupTest, TheFocusFollowsTheButtonSetDown) {
  group_.setDown(kDigit1);
  EXPECT_EQ(group_.focusedButton(), kDigit1) << "Tab into the group lands on the chosen key";
}

TEST_F(KeyButtonGroupTest, IsOneTabStopThatWantsTheArrowKeysAndTypedCharacters) {
  EXPECT_NE(GetWindowLongPtrW(groupWindow(), GWL_STYLE) & WS_TABSTOP, 0);
  EXPECT_EQ(SendMessageW(groupWindow(), WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

TEST_F(KeyButtonGroupTest, ATypedLetterOrDigitPressesItsKeyAndOtherCharactersNothing) {
  // In a dialog a plain letter would otherwise click the control whose
  // access key it is ("c" for Cancel).
  for (const wchar_t typed : {L'j', L'Z', L'0', L'-', L' ', L'\r'}) {
    SendMessageW(groupWindow(), WM_CHAR, typed, 0);
  }
  EXPECT_EQ(presses_, (std::vector<Press>{{kJ, true}, {kZ, true}, {kDigit0, true}}));
}

TEST_F(KeyButtonGroupTest, PlaceMovesTheButtons) {
  std::vector<RECT> places(group_.buttonBounds().begin(), group_.buttonBounds().end());
  for (RECT& r : places) OffsetRect(&r, 0, 5);
  RECT bounds{};
  GetWindowRect(groupWindow(), &bounds);
  MapWindowPoints(nullptr, GetParent(groupWindow()), reinterpret_cast<POINT*>(&bounds), 2);
  group_.place(bounds, places);
  const POINT oldCentre{(places[kA].left + places[kA].right) / 2, places[kA].top - 3};  // above the moved key
  mouseDownUp(oldCentre, oldCentre);
  EXPECT_TRUE(presses_.empty());
  click(kA);
  EXPECT_EQ(group_.downButton(), kA);
}

TEST(KeyButtonGroup, RefusesNamesAndPlacesThatDoNotMatch) {
  KeyButtonGroup group;
  EXPECT_FALSE(group.create({}));  // no buttons
  KeyButtonGroup::Creation creation;
  creation.names = {"F1", "F2"};
  creation.buttonBounds = {RECT{0, 0, 10, 10}};
  EXPECT_FALSE(group.create(creation));
  EXPECT_EQ(group.handle(), nullptr);
}

}  // namespace
}  // namespace hoplark::platform::win32::testing
