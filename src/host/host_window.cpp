#include "host/host_window.h"

#include "effects/pause.h"
#include "program/optional_step.h"
#include "host/hotkey_notice.h"
#include "settings/hotkey_value.h"
#include "settings/settings_file.h"

namespace hoplark::host {
namespace {

// Sets a flag for the lifetime of a scope.
class FlagHolder {
 public:
  explicit FlagHolder(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagHolder() { flag_ = false; }
  FlagHolder(const FlagHolder&) = delete;
  FlagHolder& operator=(const FlagHolder&) = delete;

 private:
  bool& flag_;
};

// The clicks and keys on the icon that bring the open About window forward:
// it has no taskbar button, so the icon is the user's way back to it.
bool CallsAboutForward(TrayEvent event) { return event != TrayEvent::Other; }

enum class TrayAction { None, About, Menu, MenuByKeyboard };

// What a tray event asks for, given the one before it. The version-4 shell
// follows a click with a select and a right click with a context menu:
// those echoes of the mouse do nothing of their own, so a single click
// still does nothing and a right click opens one menu.
TrayAction ActionOf(TrayEvent event, TrayEvent previous) {
  switch (event) {
    case TrayEvent::DoubleClick:
    case TrayEvent::KeySelect:
      return TrayAction::About;
    case TrayEvent::Select:
      return previous == TrayEvent::Click ? TrayAction::None : TrayAction::About;
    case TrayEvent::RightClick:
      return TrayAction::Menu;
    case TrayEvent::ContextMenu:
      return previous == TrayEvent::RightClick ? TrayAction::None : TrayAction::MenuByKeyboard;
    case TrayEvent::Click:
    case TrayEvent::Other:
      return TrayAction::None;
  }
  return TrayAction::None;
}

}  // namespace

HostWindow::HostWindow(HostWindowPorts ports, launcher::AddressLauncher& launcher, ProcessValues& values,
                       HostCommands commands)
    : ports_(ports), launcher_(launcher), values_(values), commands_(std::move(commands)) {}

void HostWindow::load() {
  if (loaded_ || !ports_.view.create()) return;
  loaded_ = true;
  onLoad();
}

void HostWindow::unloadBeforeProgramEnds() {
  exitFlag_ = false;  // so that this unload does not itself end the program
  unload();
}

void HostWindow::show() {
  load();
  onActivate();
}

void HostWindow::unload() {
  if (!loaded_) return;
  // Every unload but Set Hotkey's is a way out: the program ends now, or
  // once no window of its own is left. The viewer runs on a thread of its
  // own and must not outlive its owner or the program.
  ports_.view.closeHelp();
  unloadLeavingHelpOpen();
}

// The help the user reads stays open while they choose a hotkey.
void HostWindow::unloadLeavingHelpOpen() {
  if (!loaded_) return;
  stopTrayIconRetries();
  onQueryUnload();
  onUnload();
  ports_.view.destroy();
  loaded_ = false;
}

void HostWindow::onLoad() {
  values_.gblHotkey = values_.dataFolderRefused ? settings::WithoutMarker(settings::kDefaultHotkeyValue)
                                                : settings::ReadHotkey(ports_.profile, values_.gblDataPath);
  hotkeyId_ = ports_.atoms.add(kHotkeyAtomName);
  // Any account may write the shared file: a value outside the hotkey rule
  // is damage, told as a value that names no key, and registers nothing.
  const auto hotkey = settings::AcceptedHostHotkey(values_.gblHotkey);
  const bool registered =
      hotkey && ports_.view.registerHotkey(hotkeyId_, hotkey->modifiers, hotkey->virtualKey);
  if (!showTrayIcon()) startTrayIconRetries();
  ports_.view.hide();
  // Told after the icon is there, since the notice points the user to it.
  if (!registered) {
    ports_.messageBoxes.show(HotkeyNoticeText(hotkey), kHotkeyNoticeTitle, platform::kExclamationOk);
  }
}

void HostWindow::onActivate() { ports_.view.hide(); }

void HostWindow::onHotkey() {
  effects::Pause(ports_.pump, ports_.sleeper, 0.001f);
  launcher_.launch();
}

void HostWindow::onTrayEvent(TrayEvent event, std::optional<ScreenPoint> anchor) {
  const TrayEvent previous = lastTrayEvent_;
  lastTrayEvent_ = event;
  if (busy_) {  // the About window or the menu of an earlier click is up
    // The shell lets the program whose icon was clicked take the
    // foreground, so the window can come forward. Clicks while the menu is
    // up are the menu's: it closes, and nothing else happens. Enter may
    // come twice (key select, then select): the second finds About open.
    if (aboutOpen_ && CallsAboutForward(event)) RunIfSet(commands_.bringAboutForward);
    return;
  }
  FlagHolder busy(busy_);
  switch (ActionOf(event, previous)) {
    case TrayAction::About:
      showAbout();
      break;
    case TrayAction::Menu:
      showMenu(anchor, false);
      break;
    case TrayAction::MenuByKeyboard:
      showMenu(anchor, true);
      break;
    case TrayAction::None:
      break;
  }
}

void HostWindow::showMenu(std::optional<ScreenPoint> anchor, bool byKeyboard) {
  if (const auto command =
          ports_.view.showPopupMenu(anchor, byKeyboard ? MenuOpening::ByKeyboard : MenuOpening::ByMouse)) {
    runMenuCommand(*command);
  } else if (byKeyboard) {
    // Escape: the keys go back to the icons, where the user left them.
    ports_.view.returnFocusToNotificationArea();
  }
}

void HostWindow::showAbout() {
  FlagHolder open(aboutOpen_);
  RunIfSet(commands_.showAboutModal);
}

void HostWindow::onTaskbarCreated() {
  // The taskbar was made anew (Explorer restarted, or ready at last after
  // sign-in) and lost every icon. A taskbar still busy may refuse this add
  // too: then the retries go on, from the start.
  if (!loaded_) return;
  if (showTrayIcon()) {
    stopTrayIconRetries();
  } else {
    startTrayIconRetries();
  }
}

void HostWindow::startTrayIconRetries() {
  trayIconRetriesLeft_ = kTrayIconRetries;
  ports_.view.startTrayIconRetryTimer(kTrayIconRetryMilliseconds);
}

void HostWindow::onTrayIconRetryTimer() {
  // A tick may still be queued when the timer has been stopped.
  if (trayIconRetriesLeft_ == 0) return;
  if (showTrayIcon() || trayIconRetriesLeft_ == 1) {
    stopTrayIconRetries();
  } else {
    --trayIconRetriesLeft_;
  }
}

void HostWindow::stopTrayIconRetries() {
  if (trayIconRetriesLeft_ == 0) return;
  trayIconRetriesLeft_ = 0;
  ports_.view.stopTrayIconRetryTimer();
}

void HostWindow::onEndSession(bool ending) {
  if (ending) unload();
}

void HostWindow::onDisplayScaleChanged() {
  if (loaded_ && fitTrayIconToScale()) ports_.view.modifyTrayIcon();
}

// True when the icon is there now.
bool HostWindow::showTrayIcon() {
  // The scale may have changed while no icon was shown.
  fitTrayIconToScale();
  // The icon may be there already: another program broadcast
  // "TaskbarCreated", or an add at logon went through after all. Take it over
  // rather than leave it unowned.
  const bool shown = ports_.view.addTrayIcon() || ports_.view.modifyTrayIcon();
  // Also for an icon taken over: its add may have gone through unanswered,
  // with no version asked for.
  if (shown) ports_.view.setTrayIconVersion();
  return shown;
}

// The shell would shrink or stretch an image of another size, blurring it.
bool HostWindow::fitTrayIconToScale() {
  const int size = ports_.view.trayIconSizeForScale();
  if (size == trayIconSize_) return false;
  ports_.view.setTrayIconSize(size);
  trayIconSize_ = size;
  return true;
}

void HostWindow::runMenuCommand(MenuCommand command) {
  switch (command) {
    case MenuCommand::About:
      showAbout();
      break;
    case MenuCommand::CheckForUpdates:
      RunIfSet(commands_.checkForUpdates);
      break;
    case MenuCommand::GeneralHelp:
      ports_.view.showHelp(values_.gblHelpFile, kHelpContextNumber);
      break;
    case MenuCommand::SetHotkey:
      // Without an editor to bring it back, unloading would leave no icon.
      if (!commands_.showHotkeyEditor) break;
      exitFlag_ = false;
      commands_.showHotkeyEditor();
      unloadLeavingHelpOpen();
      break;
    case MenuCommand::CloseMenu:
      ports_.view.hide();
      break;
    case MenuCommand::Exit:
      exitFlag_ = true;
      unload();
      break;
  }
}

// Whatever the adds answered: an icon left behind would outlive the program.
void HostWindow::onQueryUnload() { ports_.view.deleteTrayIcon(); }

void HostWindow::onUnload() {
  ports_.view.unregisterHotkey(hotkeyId_);
  ports_.atoms.remove(hotkeyId_);
  if (exitFlag_) {
    ports_.process.endProgramNow();
    return;
  }
  exitFlag_ = true;
}

}  // namespace hoplark::host
