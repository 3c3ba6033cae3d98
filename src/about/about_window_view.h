#pragma once

#include <string_view>

#include "platform/port_interface.h"

namespace hoplark::about {

enum class AboutButton { btnOk, btnVisitOfficialWebSite };

// What the About window's logic asks of its real window. Places and sizes
// are the window's outer ones, in twips, on the screen.
class AboutWindowView : public platform::PortInterface {
 public:
  // Makes the window as designed (about_window_design.h): hidden, at its full
  // size, both buttons visible, no title bar, out of the task list.
  virtual void create() = 0;
  // Closes the window; a modal showing returns to its caller.
  virtual void destroy() = 0;

  virtual float left() = 0;
  virtual float top() = 0;
  virtual float width() = 0;
  virtual float height() = 0;
  virtual void move(float left, float top) = 0;
  // Keeps the top edge where it is.
  virtual void setHeight(float height) = 0;

  // With an empty caption (and no control box) the window has no title bar.
  virtual void setCaption(std::string_view caption) = 0;
  // The text of lblVersion.
  virtual void setVersionText(std::string_view text) = 0;
  // A hidden button can be neither seen nor reached by its access key.
  virtual void setButtonVisible(AboutButton button, bool visible) = 0;
  virtual void repaintOkButton() = 0;
  // The application's mouse pointer back to the default arrow.
  virtual void restoreDefaultMousePointer() = 0;

  // Shows the window in the foreground and returns once it is destroyed;
  // the program's other windows take no input meanwhile, though their
  // handlers can run.
  virtual void showModal() = 0;
  // Shows the window and returns at once, leaving the foreground and the
  // keyboard focus where they are: the user may be typing elsewhere.
  virtual void showWithoutActivating() = 0;
  // The window, or the message box it owns that was active last, becomes
  // the foreground window, as far as the system lets the program take it.
  virtual void bringToForeground() = 0;

 protected:
  ~AboutWindowView() = default;
};

}  // namespace hoplark::about
