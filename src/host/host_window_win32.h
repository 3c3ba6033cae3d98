#pragma once

#include <memory>

#include "host/host_window.h"
#include "host/host_window_view.h"
#include "platform/win32/windowing/help_viewer.h"
#include "platform/win32/windowing/program_icon.h"
#include "platform/win32/windowing/tray_icon.h"
#include "platform/win32/windowing/window_base.h"

namespace hoplark::host {

// The host's real window: a hidden top-level tool window (not message-only,
// so that it hears the "TaskbarCreated" broadcast) that stays out of the task
// list. It forwards its events to the HostWindow logic.
class HostWindowWin32 final : public HostWindowView, private platform::win32::WindowBase {
 public:
  // RegisterHotKey and Shell_NotifyIconW, or stand-ins with which a test
  // sees what is asked of them.
  using RegisterHotkeyFunction = BOOL(WINAPI*)(HWND window, int id, UINT modifiers, UINT virtualKey);
  explicit HostWindowWin32(RegisterHotkeyFunction registerHotkey = &RegisterHotKey,
                           platform::win32::TrayIcon::NotifyIconFunction notifyIcon = &Shell_NotifyIconW);
  void attach(HostWindow& logic) { logic_ = &logic; }
  using WindowBase::handle;

  bool create() override;
  void destroy() override;
  void hide() override;
  bool registerHotkey(int id, unsigned modifiers, unsigned virtualKey) override;
  void unregisterHotkey(int id) override;
  bool addTrayIcon() override;
  bool modifyTrayIcon() override;
  bool deleteTrayIcon() override;
  bool setTrayIconVersion() override;
  void returnFocusToNotificationArea() override;
  int trayIconSizeForScale() override;
  void setTrayIconSize(int pixels) override;
  void startTrayIconRetryTimer(int milliseconds) override;
  void stopTrayIconRetryTimer() override;
  std::optional<MenuCommand> showPopupMenu(std::optional<ScreenPoint> at, MenuOpening opening) override;
  void showHelp(std::string_view helpFile, int contextNumber) override;
  void closeHelp() override;

 private:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  HICON trayImage() const;
  // What the tray menu's placement needs to know, asked of the system now.
  TrayMenuRequest trayMenuRequest(std::optional<ScreenPoint> anchor, MenuOpening opening) const;

  RegisterHotkeyFunction registerHotkey_;
  // Runs one call of the tray icon, counted in shellCalls_.
  template <typename Call>
  bool callTheShell(Call call);

  platform::win32::TrayIcon::NotifyIconFunction notifyIcon_;
  // The tray icon's calls now under way: the shell answers them by a message
  // sent across programs, and while the thread waits for that answer the
  // system delivers the messages sent to its windows, the icon's own clicks
  // among them.
  int shellCalls_ = 0;
  HostWindow* logic_ = nullptr;
  HICON icon_;
  platform::win32::UniqueIcon trayImage_;  // the tray's own size; icon_ until it is set
  UINT taskbarCreatedMessage_;
  std::unique_ptr<platform::win32::TrayIcon> trayIcon_;
  platform::win32::HelpViewer helpViewer_;
};

}  // namespace hoplark::host
