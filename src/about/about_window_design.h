#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace hoplark::about {

// The About window as designed; places and sizes in twips.
inline constexpr float kAboutWidth = 6975;
inline constexpr float kAboutHeight = 5790;
inline constexpr float kOkButtonTop = 4320;
// As the splash, the window ends this far below the top of the hidden OK
// button: 4720 twips high.
inline constexpr float kSplashStripBelowOk = 400;

inline constexpr std::string_view kCopyrightLine = "Copyright \u00A9 2026 The Hoplark developers";
inline constexpr std::string_view kAllRightsReserved = "ALL RIGHTS RESERVED";
// A summary of the BSD 2-Clause licence in the LICENSE file, sized to fit
// Label3 at its designed size (the control tests measure it).
inline constexpr std::string_view kLegalNotice =
    "Hoplark is free software under the BSD 2-Clause License: you may use, change and share it if you "
    "keep its copyright notice and licence.  It comes with no warranty of any kind; you use it at your "
    "own risk.";

struct Rgb {
  std::uint8_t red, green, blue;
};
inline constexpr Rgb kAboutBackground{192, 192, 192};
inline constexpr Rgb kNavy{0, 0, 128};
inline constexpr Rgb kBlack{0, 0, 0};

enum class AboutControlKind { Picture, Label, Button3D, Button };

struct AboutControl {
  std::string_view name;
  AboutControlKind kind;
  int left, top, width, height;  // inside the window
  std::string_view text;         // "&" marks a button's access key
  std::string_view fontFace;
  float fontPoints;
  bool bold;
  Rgb colour;
  // Labels only: the text centred, the label sized to it, its left edge kept.
  bool sizedToText;
  bool wraps;
};

// Every control, top to bottom. The labels have a transparent background;
// Image1 shows the program's icon.
inline constexpr std::array<AboutControl, 9> kAboutControls{{
    {"Image1", AboutControlKind::Picture, 240, 240, 480, 480, {}, {}, 0, false, kBlack, false, false},
    {"lblTitle", AboutControlKind::Label, 1560, 480, 4065, 555, "Hoplark", "MS Sans Serif", 24, true, kNavy,
     true, false},
    {"Label5", AboutControlKind::Label, 5640, 840, 285, 210, "TM", "Arial", 8.25f, true, kNavy, true, false},
    {"lblVersion", AboutControlKind::Label, 1680, 1080, 1185, 240, {}, "MS Sans Serif", 9.75f, true, kNavy,
     true, false},
    {"lblCopyright", AboutControlKind::Label, 1620, 1680, 4275, 240, kCopyrightLine, "MS Sans Serif", 9.75f,
     false, kBlack, true, false},
    {"Label6", AboutControlKind::Label, 1620, 2040, 4275, 240, kAllRightsReserved, "MS Sans Serif", 8.25f, true,
     kBlack, true, false},
    {"Label3", AboutControlKind::Label, 1320, 3120, 4575, 855, kLegalNotice, "Arial", 8.25f, false, kBlack,
     false, true},
    {"btnOk", AboutControlKind::Button3D, 3240, 4320, 855, 495, "&Ok", "MS Sans Serif", 12, false, kBlack,
     false, false},
    {"btnVisitOfficialWebSite", AboutControlKind::Button, 1920, 5160, 3255, 375, "Check for &Updates ...",
     "MS Sans Serif", 8.25f, true, kBlack, false, false},
}};

}  // namespace hoplark::about
