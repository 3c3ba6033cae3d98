#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "editor/hotkey_editor_view.h"

// The hotkey editor window (frmHotKey) as designed. Places and sizes are in
// twips, each relative to its parent's client area.
namespace hoplark::editor {

inline constexpr std::string_view kEditorCaption = "Hoplark Hotkey Editor";

// The designed 8055 x 6315 twips are the window's client area. The controls
// are placed for exactly that area: 240 twips from its left, top and right
// edges, and Ok and Cancel end 300 twips above its bottom. Were it the outer
// size, the title bar and border (some 375 twips or more at 96 DPI) would
// cut off the bottom of Ok and Cancel.
inline constexpr int kEditorClientWidth = 8055;
inline constexpr int kEditorClientHeight = 6315;

struct TwipsRect {
  int left, top, width, height;
  constexpr int right() const { return left + width; }
  constexpr int bottom() const { return top + height; }
};

struct Rgb {
  std::uint8_t red, green, blue;
};
inline constexpr Rgb kEditorBackground{192, 192, 192};
inline constexpr Rgb kModifierTextColour{128, 0, 0};
inline constexpr Rgb kDescriptionColour{0, 0, 64};
inline constexpr Rgb kKeyLabelColour{0, 0, 192};

struct TextFont {
  std::string_view faceName;
  float points;
  bool bold;
};
// The window's font, which its check boxes, buttons and the 3-D frame's
// caption use.
inline constexpr TextFont kEditorFont{"MS Sans Serif", 8.25f, true};
inline constexpr TextFont kDescriptionFont{"Arial", 9.75f, false};
inline constexpr TextFont kKeyLabelFont{"MS Sans Serif", 9.75f, true};

// Frame1: a frame without border that only holds the check boxes.
inline constexpr TwipsRect kFrame1{240, 240, 1215, 1095};

struct ModifierBoxDesign {
  ModifierBox box;
  std::string_view name;
  std::string_view text;
  TwipsRect place;  // inside Frame1
};
inline constexpr std::array<ModifierBoxDesign, 4> kModifierBoxes{{
    {ModifierBox::Alt, "ChkAlt", "Alt", {120, 75, 975, 255}},
    {ModifierBox::Ctrl, "ChkCtrl", "Ctrl", {120, 300, 975, 255}},
    {ModifierBox::Shift, "ChkShift", "Shift", {120, 525, 975, 255}},
    {ModifierBox::WinKey, "ChkWinKey", "WinKey", {120, 750, 975, 255}},
}};

// Label2(48), the description, with a transparent background.
inline constexpr TwipsRect kDescriptionPlace{1800, 240, 5415, 1095};
inline constexpr std::string_view kDescriptionText =
    "Set the hotkeys you want to trigger Hoplark (HLK).  When HLK is running, just highlight a web site "
    "(or e-mail address), press the hotkey, and HLK will activate your web browser and go to the web page "
    "you have highlighted.";

// Frame3D1, the 3-D frame around the key buttons and their labels.
inline constexpr TwipsRect kFrame3D1{240, 1320, 7575, 3735};
inline constexpr std::string_view kFrame3D1Caption = "    PLUS ...  ";

// The key buttons GroupPush3D1(0 to 47) and their labels Label2(0 to 47),
// in four rows inside Frame3D1. The k-th of a row has its button's left edge
// at 360 + 480 k and its label's at 480 + 480 k, under the button.
struct KeyRow {
  std::size_t firstButton;
  std::size_t buttons;
  int buttonTop;
  int labelTop;
};
inline constexpr std::array<KeyRow, 4> kKeyRows{{
    {0, 12, 360, 720},     // F1 to F12
    {12, 10, 1200, 1560},  // 1 to 9, then 0
    {22, 13, 2040, 2400},  // A to M
    {35, 13, 2760, 3120},  // N to Z
}};
inline constexpr int kKeyButtonLeft = 360;
inline constexpr int kKeyLabelLeft = 480;
inline constexpr int kKeyPitch = 480;
inline constexpr int kKeyButtonWidth = 495;
inline constexpr int kKeyButtonHeight = 375;
inline constexpr int kKeyLabelWidth = 255;
inline constexpr int kWideKeyLabelWidth = 375;  // "F10", "F11", "F12"
inline constexpr int kKeyLabelHeight = 255;

// Ok and Cancel, 3-D command buttons; "&" marks the access key.
struct CommandButtonDesign {
  std::string_view name;
  std::string_view text;
  TwipsRect place;
};
inline constexpr CommandButtonDesign kOkButton{"Ok", "&Ok", {2880, 5520, 975, 495}};
inline constexpr CommandButtonDesign kCancelButton{"Cancel", "&Cancel", {4200, 5520, 975, 495}};

// The row of key button `index` (below kKeyButtonCount), and its place in it.
struct KeyPosition {
  const KeyRow* row;
  int column;
};
constexpr KeyPosition KeyPositionOf(std::size_t index) {
  for (const KeyRow& row : kKeyRows) {
    if (index >= row.firstButton && index < row.firstButton + row.buttons) {
      return {&row, static_cast<int>(index - row.firstButton)};
    }
  }
  return {nullptr, 0};
}

// Key button `index`, inside Frame3D1; empty beyond the buttons.
constexpr TwipsRect KeyButtonPlace(std::size_t index) {
  const KeyPosition at = KeyPositionOf(index);
  if (!at.row) return {};
  return {kKeyButtonLeft + kKeyPitch * at.column, at.row->buttonTop, kKeyButtonWidth, kKeyButtonHeight};
}

// The label of key button `index`, inside Frame3D1; empty beyond the buttons.
constexpr TwipsRect KeyLabelPlace(std::size_t index) {
  const KeyPosition at = KeyPositionOf(index);
  if (!at.row) return {};
  const bool wide = index >= 9 && index <= 11;
  return {kKeyLabelLeft + kKeyPitch * at.column, at.row->labelTop, wide ? kWideKeyLabelWidth : kKeyLabelWidth,
          kKeyLabelHeight};
}

}  // namespace hoplark::editor
