#pragma once

#include <cstdint>
#include <functional>

#include "host/host_window_view.h"
#include "program/process_values.h"
#include "host/tray_callback.h"
#include "launcher/address_launcher.h"
#include "platform/global_atoms.h"
#include "platform/message_boxes.h"
#include "platform/message_pump.h"
#include "platform/process_control.h"
#include "platform/profile.h"
#include "platform/sleeper.h"

namespace hoplark::host {

inline constexpr int kHelpContextNumber = 1;
inline constexpr std::string_view kHotkeyAtomName = "MyHotkey";

// At sign-in the taskbar may refuse icons for a while and never announce
// when it takes them: a refused icon is tried again every few seconds, for
// about two minutes.
inline constexpr int kTrayIconRetryMilliseconds = 5000;
inline constexpr int kTrayIconRetries = 24;

// The host's dependencies on the platform.
struct HostWindowPorts {
  HostWindowView& view;
  platform::Profile& profile;
  platform::GlobalAtoms& atoms;
  platform::MessageBoxes& messageBoxes;
  platform::ProcessControl& process;
  platform::MessagePump& pump;
  platform::Sleeper& sleeper;
};

// Windows and checks that other parts of the program provide; a command
// whose action is empty does nothing.
struct HostCommands {
  std::function<void()> showAboutModal;
  std::function<void()> checkForUpdates;
  std::function<void()> showHotkeyEditor;  // without waiting for it
  // The open About window, or the box it owns that was active last, comes
  // to the foreground.
  std::function<void()> bringAboutForward;
};

// The resident host window (frmMain): never seen, it owns the hotkey and the
// tray icon while it is loaded. The object outlives every unload.
class HostWindow {
 public:
  // The hotkey opens the copied address with `launcher`.
  HostWindow(HostWindowPorts ports, launcher::AddressLauncher& launcher, ProcessValues& values,
             HostCommands commands = {});

  bool isLoaded() const { return loaded_; }

  // Loads the window unless it is loaded: reads and registers the hotkey and
  // adds the tray icon. Nothing happens when the window cannot be made.
  void load();
  // Loads it; being activated, it hides again at once.
  void show();
  // Closes the help viewer, removes the tray icon, releases the hotkey,
  // then ends the program when the exit flag is set or sets the flag; the
  // window goes.
  void unload();

  // Another part of the program is about to end it at once (the update
  // check): the icon and the hotkey go first, so that nothing of the
  // program stays behind. The exit flag is left set, as after any unload.
  void unloadBeforeProgramEnds();

  // Events of the window.
  void onActivate();
  void onHotkey();
  // The user did something to the tray icon; `anchor` places the menu, when
  // the shell gave one.
  void onTrayEvent(TrayEvent event, std::optional<ScreenPoint> anchor = std::nullopt);
  void onTaskbarCreated();
  // A tick of the timer that tries a refused tray icon again.
  void onTrayIconRetryTimer();
  // The screen's scale may have changed (a new DPI, display settings): the
  // tray icon gets an image of the new small-icon size, if that changed.
  void onDisplayScaleChanged();
  // The session ends (logoff or shutdown) when `ending`; false after a
  // cancelled shutdown, which changes nothing.
  void onEndSession(bool ending);
  void runMenuCommand(MenuCommand command);

  bool exitFlag() const { return exitFlag_; }
  TrayEvent lastTrayEvent() const { return lastTrayEvent_; }

 private:
  void onLoad();
  void unloadLeavingHelpOpen();
  void onQueryUnload();
  void onUnload();
  void showAbout();
  void showMenu(std::optional<ScreenPoint> anchor, bool byKeyboard);
  bool showTrayIcon();
  void startTrayIconRetries();
  void stopTrayIconRetries();
  bool fitTrayIconToScale();

  HostWindowPorts ports_;
  launcher::AddressLauncher& launcher_;
  ProcessValues& values_;
  HostCommands commands_;
  bool loaded_ = false;
  std::uint16_t hotkeyId_ = 0;
  bool exitFlag_ = false;
  TrayEvent lastTrayEvent_ = TrayEvent::Other;
  bool busy_ = false;
  bool aboutOpen_ = false;  // from the tray, by a double click or the menu
  int trayIconRetriesLeft_ = 0;  // while the retry timer runs
  int trayIconSize_ = 0;  // of the image the view holds; 0 while it has none
};

}  // namespace hoplark::host
