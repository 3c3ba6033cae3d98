#include "about/about_window_colours.h"

#include <gtest/gtest.h>

namespace hoplark::about {
namespace {

using platform::SchemeColour;
using platform::SystemColour;

TEST(AboutWindowColoursTest, TheDesignsColoursAndInHighContrastTheWindowsTextOnTheWindow) {
  EXPECT_EQ(AboutBackgroundColour(false), SchemeColour::Design(192, 192, 192));
  EXPECT_EQ(AboutBackgroundColour(true), SchemeColour::System(SystemColour::Window));
  for (const AboutControl& control : kAboutControls) {
    if (control.kind != AboutControlKind::Label) continue;
    SCOPED_TRACE(control.name);
    EXPECT_EQ(AboutLabelColour(control, false),
              SchemeColour::Design(control.colour.red, control.colour.green, control.colour.blue));
    EXPECT_EQ(AboutLabelColour(control, true), SchemeColour::System(SystemColour::WindowText));
  }
}

}  // namespace
}  // namespace hoplark::about
