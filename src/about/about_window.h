#pragma once

#include <functional>

#include "about/about_window_view.h"
#include "program/process_values.h"

namespace hoplark::about {

// Places the window on the screen as it is loaded: CenterForm, or any
// centring with the same effect.
using CenterWindow = std::function<void(AboutWindowView&)>;

// A centring for a screen of the given size in twips: the window's middle
// on the screen's middle.
CenterWindow CenteredOnScreen(float screenWidth, float screenHeight);

inline constexpr unsigned kEscapeKey = 27;  // VK_ESCAPE

// The About window (frmAbout): the product, its version and rights, OK and
// the update button. Opened modally from the tray and the menu, and used
// shortened and without buttons as the start-up splash. Each opening makes a
// new window; nothing survives its closing.
class AboutWindow {
 public:
  // `checkForUpdates` runs the update check (CheckForUpdates).
  AboutWindow(AboutWindowView& view, const host::ProcessValues& values, CenterWindow centerForm,
              std::function<void()> checkForUpdates);

  bool isLoaded() const { return loaded_; }

  // Creates the window unless it is there; its Load centres it.
  void load();
  // Closes the window (unloads it).
  void unload();

  // Shows the window at its full size and returns once it is closed. Does
  // nothing while the window is up already (as the splash, for instance).
  void showModal();
  // While the window is open modally, it (or the box it owns that was
  // active last) comes to the foreground. The splash never does.
  void bringToForeground();

  // The splash, step by step, for start-up: first prepare it (created and
  // centred at full height, then shortened to 4720 twips keeping its top
  // edge, no caption, both buttons hidden), then show it without waiting
  // and without taking the focus, and later unload it.
  void prepareSplash();
  void showModeless();

  // Events of the window.
  void onActivate();
  void onOkClick();
  void onUpdateClick();
  // Escape acts as OK while OK can be seen. True when the key was used.
  bool onKeyDown(unsigned virtualKey);

 private:
  void onLoad();
  void setButtonVisible(AboutButton button, bool visible);

  AboutWindowView& view_;
  const host::ProcessValues& values_;
  CenterWindow centerForm_;
  std::function<void()> checkForUpdates_;
  bool loaded_ = false;
  bool okVisible_ = true;
  bool updateVisible_ = true;
  bool checking_ = false;
  bool shownModally_ = false;
};

}  // namespace hoplark::about
