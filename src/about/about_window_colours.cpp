#include "about/about_window_colours.h"

namespace hoplark::about {

using platform::SchemeColour;
using platform::SystemColour;

SchemeColour AboutBackgroundColour(bool highContrast) {
  if (highContrast) return SchemeColour::System(SystemColour::Window);
  return SchemeColour::Design(kAboutBackground.red, kAboutBackground.green, kAboutBackground.blue);
}

SchemeColour AboutLabelColour(const AboutControl& label, bool highContrast) {
  if (highContrast) return SchemeColour::System(SystemColour::WindowText);
  return SchemeColour::Design(label.colour.red, label.colour.green, label.colour.blue);
}

}  // namespace hoplark::about
