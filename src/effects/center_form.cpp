#include "effects/center_form.h"

namespace hoplark::effects {

void CenterForm(platform::Screen& screen, MovableWindow& window) {
  window.setLeft(screen.widthTwips() / 2 - window.width() / 2);
  window.setTop(screen.heightTwips() / 2 - window.height() / 2);
}

}  // namespace hoplark::effects
