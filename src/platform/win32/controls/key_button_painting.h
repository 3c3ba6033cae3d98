#pragma once

#include "platform/win32/toolkit/windows_api.h"

namespace hoplark::platform::win32 {

// The face of the key buttons: the light grey of the editor's design.
inline constexpr COLORREF kKeyButtonFace = RGB(192, 192, 192);

struct KeyButtonLook {
  bool sunken;        // down, or held down by the mouse
  bool focusCue;      // the keyboard focus rectangle is drawn
  HBRUSH face;        // fills the button
  COLORREF faceColour;  // the face brush's colour
  COLORREF ink;       // of the focus rectangle, on that face
};

// Draws one raised (or sunken) 3-D button without text at `bounds`.
void PaintKeyButton(HDC dc, const RECT& bounds, const KeyButtonLook& look);

}  // namespace hoplark::platform::win32
