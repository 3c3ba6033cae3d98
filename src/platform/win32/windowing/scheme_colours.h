#pragma once

#include "platform/scheme_colour.h"
#include "platform/win32/toolkit/windows_api.h"

namespace hoplark::platform::win32 {

// The colour to paint with now: the design's, or the system's at this moment.
COLORREF ColourRef(const SchemeColour& colour);

// True for the messages that say the colours to paint with may have
// changed: the system colours, high contrast switched on or off, or another
// colour set of the theme.
bool IsColourSchemeChange(UINT message, WPARAM wParam, LPARAM lParam);

// Passes WM_SYSCOLORCHANGE on to the window's children: the system's
// controls hear of new colours only from their parent.
void ForwardColourChangeToChildren(HWND window, WPARAM wParam, LPARAM lParam);

}  // namespace hoplark::platform::win32
