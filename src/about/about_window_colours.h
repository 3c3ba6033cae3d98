#pragma once

#include "about/about_window_design.h"
#include "platform/scheme_colour.h"

namespace hoplark::about {

// The About window's ground, behind its transparent labels.
platform::SchemeColour AboutBackgroundColour(bool highContrast);
// A label's text: its designed colour; in high contrast the window text.
platform::SchemeColour AboutLabelColour(const AboutControl& label, bool highContrast);

}  // namespace hoplark::about
