#pragma once

#include <string_view>

#include "platform/win32/toolkit/windows_api.h"

namespace hoplark::platform::win32 {

// Paints a 3-D frame: an etched edge around `bounds`, its top edge running
// through the middle of the caption, which stands `captionIndent` pixels in
// from the left in `captionColour` on the `background` colour, so that it interrupts
// the edge. The caption keeps its blanks: they widen the gap in the edge.
void PaintThreeDFrame(HDC dc, const RECT& bounds, std::wstring_view caption, HFONT font, COLORREF background,
                      COLORREF captionColour, int captionIndent);

}  // namespace hoplark::platform::win32
