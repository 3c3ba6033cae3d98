#include "editor/hotkey_editor_design.h"

#include <gtest/gtest.h>

#include "settings/key_codes.h"

namespace hoplark::editor {
namespace {

bool Inside(const TwipsRect& inner, int width, int height) {
  return inner.left >= 0 && inner.top >= 0 && inner.right() <= width && inner.bottom() <= height;
}

TEST(HotkeyEditorDesign, TheRowsHoldTheKeysInTheKeyTablesOrder) {
  std::size_t next = 0;
  for (const KeyRow& row : kKeyRows) {
    EXPECT_EQ(row.firstButton, next);
    next += row.buttons;
  }
  EXPECT_EQ(next, kKeyButtonCount);
  EXPECT_EQ(settings::KeyTable().size(), kKeyButtonCount);
  // Spot checks against the design's rows: "F12" ends row 1, "1" starts row
  // 2, "N" starts row 4.
  EXPECT_EQ(settings::KeyTable()[11].name, "F12");
  EXPECT_EQ(KeyLabelPlace(11).left, 480 + 480 * 11);
  EXPECT_EQ(KeyLabelPlace(11).width, 375);
  EXPECT_EQ(KeyLabelPlace(8).width, 255);  // "F9"
  EXPECT_EQ(settings::KeyTable()[12].name, "1");
  EXPECT_EQ(KeyButtonPlace(12).left, 360);
  EXPECT_EQ(KeyButtonPlace(12).top, 1200);
  EXPECT_EQ(settings::KeyTable()[35].name, "N");
  EXPECT_EQ(KeyButtonPlace(35).top, 2760);
  EXPECT_EQ(KeyLabelPlace(35).top, 3120);
  EXPECT_EQ(KeyButtonPlace(kKeyButtonCount).width, 0) << "no place beyond the buttons";
}

TEST(HotkeyEditorDesign, EveryControlLiesInsideItsParent) {
  for (const auto& box : kModifierBoxes) {
    EXPECT_TRUE(Inside(box.place, kFrame1.width, kFrame1.height)) << box.name;
  }
  for (const TwipsRect& place : {kFrame1, kDescriptionPlace, kFrame3D1, kOkButton.place, kCancelButton.place}) {
    EXPECT_TRUE(Inside(place, kEditorClientWidth, kEditorClientHeight)) << place.left << "," << place.top;
  }
  for (std::size_t i = 0; i < kKeyButtonCount; ++i) {
    EXPECT_TRUE(Inside(KeyButtonPlace(i), kFrame3D1.width, kFrame3D1.height)) << "button " << i;
    EXPECT_TRUE(Inside(KeyLabelPlace(i), kFrame3D1.width, kFrame3D1.height)) << "label " << i;
  }
}

}  // namespace
}  // namespace hoplark::editor
