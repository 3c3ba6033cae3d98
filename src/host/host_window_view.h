#pragma once

#include <optional>
#include <string_view>

#include "host/tray_callback.h"
#include "host/tray_menu_placement.h"
#include "host/tray_menu.h"
#include "platform/port_interface.h"

namespace hoplark::host {

// What the host window's logic asks of its real window: the window itself,
// and what the system binds to it (the hotkey, the tray icon, the menu and
// the help viewer's owner).
class HostWindowView : public platform::PortInterface {
 public:
  // Makes the window, hidden and out of the task list. False when the
  // system could not make it.
  virtual bool create() = 0;
  virtual void destroy() = 0;
  virtual void hide() = 0;

  // Modifier bits: Alt 1, Ctrl 2, Shift 4, WinKey 8. Held keys do not repeat.
  virtual bool registerHotkey(int id, unsigned modifiers, unsigned virtualKey) = 0;
  virtual void unregisterHotkey(int id) = 0;

  // The shell's three operations on the window's one notification-area
  // icon (tip "Hoplark"), as the shell answers them: adding an icon that is
  // there fails; modifying or deleting one that is not there fails.
  virtual bool addTrayIcon() = 0;
  virtual bool modifyTrayIcon() = 0;
  virtual bool deleteTrayIcon() = 0;
  // Asks the shell for the version-4 callback, which the icon's keyboard
  // use needs (select, key select, context menu, the anchor point). The
  // shell forgets it with every add, so it follows each one. False when the
  // shell refuses: the callback stays the original one.
  virtual bool setTrayIconVersion() = 0;
  // Gives the keyboard focus back to the notification area, where the
  // user's keys were before a menu they dismissed.
  virtual void returnFocusToNotificationArea() = 0;
  // The small-icon size, in pixels, that the taskbar's scale asks for now.
  virtual int trayIconSizeForScale() = 0;
  // Gives the tray icon its image at `pixels` square, shown from the next
  // add or modify on.
  virtual void setTrayIconSize(int pixels) = 0;

  // A timer of the window that ticks (onTrayIconRetryTimer) every
  // `milliseconds` until it is stopped; starting it again restarts it.
  virtual void startTrayIconRetryTimer(int milliseconds) = 0;
  virtual void stopTrayIconRetryTimer() = 0;

  // The popup menu (kTrayMenu) at `at`, or at the mouse position without it, aligned as
  // the taskbar's menus are and with the keyboard focus; opened from the
  // keyboard, beside the icon and clear of the taskbar when the icon's place
  // is known (tray_menu_placement.h). Nothing when it is dismissed.
  virtual std::optional<MenuCommand> showPopupMenu(std::optional<ScreenPoint> at, MenuOpening opening) = 0;

  // Opens the help file at a context number, owned by the window.
  virtual void showHelp(std::string_view helpFile, int contextNumber) = 0;
  // Closes every help viewer window the program opened, if any.
  virtual void closeHelp() = 0;

 protected:
  ~HostWindowView() = default;
};

}  // namespace hoplark::host
