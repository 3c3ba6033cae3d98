#include "about/about_window.h"

#include "about/about_window_design.h"

namespace hoplark::about {

CenterWindow CenteredOnScreen(float screenWidth, float screenHeight) {
  return [screenWidth, screenHeight](AboutWindowView& window) {
    window.move((screenWidth - window.width()) / 2, (screenHeight - window.height()) / 2);
  };
}

AboutWindow::AboutWindow(AboutWindowView& view, const host::ProcessValues& values, CenterWindow centerForm,
                         std::function<void()> checkForUpdates)
    : view_(view), values_(values), centerForm_(std::move(centerForm)),
      checkForUpdates_(std::move(checkForUpdates)) {}

void AboutWindow::load() {
  if (loaded_) return;
  view_.create();
  loaded_ = true;
  okVisible_ = true;
  updateVisible_ = true;
  onLoad();
}

void AboutWindow::unload() {
  if (!loaded_) return;
  loaded_ = false;
  view_.destroy();
}

void AboutWindow::showModal() {
  if (loaded_) return;
  load();
  // Set before showing, so the version is there even when the system
  // withholds the activation from a program in the background.
  onActivate();
  shownModally_ = true;
  view_.showModal();
  shownModally_ = false;
}

void AboutWindow::bringToForeground() {
  if (loaded_ && shownModally_) view_.bringToForeground();
}

void AboutWindow::prepareSplash() {
  load();
  view_.setCaption("");
  view_.setHeight(kOkButtonTop + kSplashStripBelowOk);
  setButtonVisible(AboutButton::btnOk, false);
  setButtonVisible(AboutButton::btnVisitOfficialWebSite, false);
}

void AboutWindow::showModeless() {
  load();
  // The window is never activated, so the version is set here.
  onActivate();
  view_.showWithoutActivating();
}

void AboutWindow::onLoad() {
  if (centerForm_) centerForm_(view_);
  view_.restoreDefaultMousePointer();
}

void AboutWindow::onActivate() {
  view_.setVersionText("Version " + values_.gblVersion);
  view_.repaintOkButton();
}

void AboutWindow::onOkClick() {
  if (!loaded_ || !okVisible_) return;
  view_.restoreDefaultMousePointer();
  unload();
}

void AboutWindow::onUpdateClick() {
  // A click that reaches the window while its own check waits for the user
  // would start a second check inside the first.
  if (!loaded_ || !updateVisible_ || !checkForUpdates_ || checking_) return;
  checking_ = true;
  checkForUpdates_();
  checking_ = false;
}

bool AboutWindow::onKeyDown(unsigned virtualKey) {
  if (virtualKey != kEscapeKey || !loaded_ || !okVisible_) return false;
  onOkClick();
  return true;
}

void AboutWindow::setButtonVisible(AboutButton button, bool visible) {
  (button == AboutButton::btnOk ? okVisible_ : updateVisible_) = visible;
  view_.setButtonVisible(button, visible);
}

}  // namespace hoplark::about
