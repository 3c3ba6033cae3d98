#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fakes/call_log.h"
#include "host/host_window_view.h"

namespace hoplark::fakes {

// Records every request in the log, in words, and answers from its fields.
// It also keeps what the system would show: the registered hotkey and icon.
class FakeHostWindowView final : public host::HostWindowView {
 public:
  explicit FakeHostWindowView(CallLog& log) : log_(log) {}

  bool create() override {
    log_.add("create");
    return !failCreate;
  }
  void destroy() override { log_.add("destroy"); }
  void hide() override { log_.add("hide"); }

  bool registerHotkey(int id, unsigned modifiers, unsigned virtualKey) override {
    log_.add("register " + std::to_string(id) + " " + std::to_string(modifiers) + " " +
             std::to_string(virtualKey));
    if (refuseHotkey) return false;
    registered = std::to_string(modifiers) + "+" + std::to_string(virtualKey);
    return true;
  }
  void unregisterHotkey(int id) override {
    log_.add("unregister " + std::to_string(id));
    registered.reset();
  }

  // As the shell answers: one icon per window and id.
  bool addTrayIcon() override {
    log_.add("add icon");
    if (iconShown) return false;
    if (refusedIconAdds > 0) {  // the taskbar is not ready yet
      --refusedIconAdds;
      return false;
    }
    iconShown = true;
    iconVersion4 = false;  // the shell starts every icon at the original version
    shownIconSize = iconImageSize;
    return true;
  }
  bool modifyTrayIcon() override {
    log_.add("modify icon");
    if (iconShown) shownIconSize = iconImageSize;
    return iconShown;
  }
  bool deleteTrayIcon() override {
    log_.add("delete icon");
    const bool wasShown = iconShown;
    iconShown = false;
    return wasShown;
  }

  bool setTrayIconVersion() override {
    log_.add("set icon version");
    if (!iconShown) return false;
    iconVersion4 = !refuseIconVersion;
    return iconVersion4;
  }
  void returnFocusToNotificationArea() override { log_.add("focus tray"); }

  // Not logged: the icon's sizes below say what the user would see.
  int trayIconSizeForScale() override { return scaleIconSize; }
  void setTrayIconSize(int pixels) override {
    iconImageSize = pixels;
    ++iconImagesMade;
  }

  void startTrayIconRetryTimer(int milliseconds) override {
    log_.add("start timer " + std::to_string(milliseconds));
    retryTimerRunning = true;
  }
  void stopTrayIconRetryTimer() override {
    log_.add("stop timer");
    retryTimerRunning = false;
  }

  std::optional<host::MenuCommand> showPopupMenu(std::optional<host::ScreenPoint> at,
                                                 host::MenuOpening opening) override {
    log_.add("menu");
    menuAnchors.push_back(at);
    menuOpenings.push_back(opening);
    if (whileMenuIsUp) whileMenuIsUp();
    return menuChoice;
  }

  void showHelp(std::string_view helpFile, int contextNumber) override {
    log_.add("help " + std::string(helpFile) + " " + std::to_string(contextNumber));
  }
  void closeHelp() override { log_.add("close help"); }

  bool failCreate = false;
  bool refuseHotkey = false;
  std::optional<host::MenuCommand> menuChoice;
  std::function<void()> whileMenuIsUp;
  std::vector<std::optional<host::ScreenPoint>> menuAnchors;  // one per menu shown
  std::vector<host::MenuOpening> menuOpenings;
  std::optional<std::string> registered;  // "modifiers+key"
  int refusedIconAdds = 0;  // the next adds the shell refuses
  bool retryTimerRunning = false;
  bool iconShown = false;
  bool iconVersion4 = false;
  bool refuseIconVersion = false;
  int scaleIconSize = 16;  // the small-icon size of the taskbar's scale
  int iconImageSize = 0;   // of the image the window holds for its icon
  int shownIconSize = 0;   // of the image the shell shows
  int iconImagesMade = 0;

 private:
  CallLog& log_;
};

}  // namespace hoplark::fakes
