#include "host/host_window_win32.h"

#include "hoplark_shared_names.h"
#include "host/tray_menu.h"
#include "platform/win32/toolkit/wide_text.h"
#include "platform/win32/windowing/app_messages.h"
#include "platform/win32/windowing/dpi.h"
#include "platform/win32/toolkit/handles.h"
#include "platform/win32/resources/resource_ids.h"

namespace hoplark::host {
namespace {

using namespace platform::win32;

constexpr const wchar_t* kClassName = shared::kHostWindowClassW;

// The callback is posted in the form it was decoded in: the version may
// change before it is handled.
void PostDeferred(HWND window, const TrayCallback& callback) {
  const ScreenPoint anchor = callback.anchor.value_or(ScreenPoint{});
  PostMessageW(window, kDeferredTrayCallbackMessage,
               MAKEWPARAM(static_cast<WORD>(anchor.x), static_cast<WORD>(anchor.y)),
               MAKELPARAM(static_cast<WORD>(callback.event), callback.anchor ? 1 : 0));
}

// Counts a call of the tray icon for its scope.
class ShellCallScope {
 public:
  explicit ShellCallScope(int& calls) : calls_(calls) { ++calls_; }
  ~ShellCallScope() { --calls_; }
  ShellCallScope(const ShellCallScope&) = delete;
  ShellCallScope& operator=(const ShellCallScope&) = delete;

 private:
  int& calls_;
};

TrayCallback ReadDeferred(WPARAM wParam, LPARAM lParam) {
  TrayCallback callback;
  callback.event = static_cast<TrayEvent>(LOWORD(lParam));
  if (HIWORD(lParam)) {
    callback.anchor = ScreenPoint{static_cast<SHORT>(LOWORD(wParam)), static_cast<SHORT>(HIWORD(wParam))};
  }
  return callback;
}

UniqueMenu BuildMenu() {
  UniqueMenu menu(CreatePopupMenu());
  if (!menu) return menu;
  for (const auto& item : kTrayMenu) {
    if (item.startsGroup) AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu.get(), MF_STRING, MenuCommandId(item.command), Widen(item.caption).c_str());
  }
  return menu;
}

}  // namespace

HostWindowWin32::HostWindowWin32(RegisterHotkeyFunction registerHotkey,
                                 TrayIcon::NotifyIconFunction notifyIcon)
    : registerHotkey_(registerHotkey),
      notifyIcon_(notifyIcon),
      icon_(LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_HOPLARK))),
      taskbarCreatedMessage_(RegisterWindowMessageW(L"TaskbarCreated")) {}

bool HostWindowWin32::create() {
  // The designed place and size: left 1095, top 1725, 3315 x 2115 twips.
  const UINT dpi = ScreenDpi();
  const RECT bounds{TwipsToPixels(1095, dpi), TwipsToPixels(1725, dpi), TwipsToPixels(1095 + 3315, dpi),
                    TwipsToPixels(1725 + 2115, dpi)};
  if (!createWindow({kClassName, L"Hoplark", WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW, bounds, icon_})) {
    return false;
  }
  // An elevated instance would not hear a normal Explorer's broadcast or
  // its icon's mouse messages: messages above WM_USER from a lower integrity
  // level are filtered out.
  ChangeWindowMessageFilterEx(handle(), taskbarCreatedMessage_, MSGFLT_ALLOW, nullptr);
  ChangeWindowMessageFilterEx(handle(), kTrayCallbackMessage, MSGFLT_ALLOW, nullptr);
  trayIcon_ = std::make_unique<TrayIcon>(handle(), kTrayIconId, kTrayCallbackMessage, trayImage(), L"Hoplark",
                                         notifyIcon_);
  return true;
}

void HostWindowWin32::destroy() {
  {
    const ShellCallScope call(shellCalls_);  // the icon's destructor deletes it from the tray
    trayIcon_.reset();
  }
  destroyWindow();
}

void HostWindowWin32::hide() { ShowWindow(handle(), SW_HIDE); }

bool HostWindowWin32::registerHotkey(int id, unsigned modifiers, unsigned virtualKey) {
  // Held down, the keys would repeat the hotkey and open the address again
  // and again.
  return registerHotkey_(handle(), id, modifiers | MOD_NOREPEAT, virtualKey) != FALSE;
}

void HostWindowWin32::unregisterHotkey(int id) { UnregisterHotKey(handle(), id); }

template <typename Call>
bool HostWindowWin32::callTheShell(Call call) {
  if (!trayIcon_) return false;
  const ShellCallScope scope(shellCalls_);
  return call(*trayIcon_);
}

bool HostWindowWin32::addTrayIcon() {
  return callTheShell([](TrayIcon& icon) { return icon.add(); });
}
bool HostWindowWin32::modifyTrayIcon() {
  return callTheShell([](TrayIcon& icon) { return icon.modify(); });
}
bool HostWindowWin32::deleteTrayIcon() {
  return callTheShell([](TrayIcon& icon) { return icon.remove(); });
}
bool HostWindowWin32::setTrayIconVersion() {
  return callTheShell([](TrayIcon& icon) { return icon.setVersion4(); });
}

void HostWindowWin32::returnFocusToNotificationArea() {
  // Only when the menu went with Escape: a click into another window gave
  // that window the foreground, and the focus stays with it.
  if (GetForegroundWindow() == handle()) callTheShell([](TrayIcon& icon) { return icon.returnFocus(); });
}

// The notification area is on the primary monitor's taskbar.
int HostWindowWin32::trayIconSizeForScale() { return SmallIconSize(ScreenDpi()); }

void HostWindowWin32::setTrayIconSize(int pixels) {
  // The shell has a copy of the image it shows; the old one may go now.
  trayImage_ = LoadProgramIcon(GetModuleHandleW(nullptr), pixels);
  if (trayIcon_) trayIcon_->setIcon(trayImage());
}

// A timer of the window goes with it, so an unload leaves none behind.
void HostWindowWin32::startTrayIconRetryTimer(int milliseconds) {
  SetTimer(handle(), kTrayIconRetryTimerId, static_cast<UINT>(milliseconds), nullptr);
}

void HostWindowWin32::stopTrayIconRetryTimer() { KillTimer(handle(), kTrayIconRetryTimerId); }

HICON HostWindowWin32::trayImage() const { return trayImage_ ? trayImage_.get() : icon_; }

std::optional<MenuCommand> HostWindowWin32::showPopupMenu(std::optional<ScreenPoint> anchor, MenuOpening opening) {
  const UniqueMenu menu = BuildMenu();
  if (!menu) return std::nullopt;
  const TrayMenuPlacement placement = PlaceTrayMenu(trayMenuRequest(anchor, opening));
  // The foreground gives the menu the keyboard, so that the arrow and
  // access keys work at once, and makes it close on a click elsewhere. The
  // shell lets the program take it when its icon is clicked or selected.
  SetForegroundWindow(handle());
  // Aligned as the taskbar's own menus are, for the reading direction.
  UINT flags = TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY;
  flags |= placement.rightAligned ? TPM_RIGHTALIGN : TPM_LEFTALIGN;
  TPMPARAMS keepClear{};
  keepClear.cbSize = sizeof keepClear;
  if (placement.keepClear) {
    const ScreenRect& r = *placement.keepClear;
    keepClear.rcExclude = {r.left, r.top, r.right, r.bottom};
    flags |= placement.movesVertically ? TPM_VERTICAL : TPM_HORIZONTAL;
  }
  const auto chosen = static_cast<UINT>(TrackPopupMenuEx(menu.get(), flags, placement.at.x, placement.at.y, handle(),
                                                         placement.keepClear ? &keepClear : nullptr));
  PostMessageW(handle(), WM_NULL, 0, 0);
  return MenuCommandOfId(chosen);
}

TrayMenuRequest HostWindowWin32::trayMenuRequest(std::optional<ScreenPoint> anchor, MenuOpening opening) const {
  TrayMenuRequest request{.anchor = anchor, .opening = opening};
  POINT cursor{};
  GetCursorPos(&cursor);
  request.cursor = {cursor.x, cursor.y};
  request.dropRightAligned = GetSystemMetrics(SM_MENUDROPALIGNMENT) != 0;
  const std::optional<RECT> icon = trayIcon_ ? trayIcon_->rect() : std::nullopt;
  if (!icon) return request;
  request.icon = ScreenRect{icon->left, icon->top, icon->right, icon->bottom};
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (GetMonitorInfoW(MonitorFromRect(&*icon, MONITOR_DEFAULTTONEAREST), &monitor)) {
    const RECT& work = monitor.rcWork;
    request.workArea = ScreenRect{work.left, work.top, work.right, work.bottom};
  }
  return request;
}

void HostWindowWin32::showHelp(std::string_view helpFile, int contextNumber) {
  helpViewer_.showContext(handle(), helpFile, contextNumber);
}

void HostWindowWin32::closeHelp() { helpViewer_.closeAll(); }

LRESULT HostWindowWin32::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!logic_) return defaultHandling(message, wParam, lParam);
  switch (message) {
    case WM_HOTKEY:
      logic_->onHotkey();
      return 0;
    case kTrayCallbackMessage: {
      const TrayCallback callback =
          DecodeTrayCallback(wParam, lParam, trayIcon_ && trayIcon_->usesVersion4());
      // Handled inside the call, a click could open the menu and, by Set
      // Hotkey, unload this window and free its icon while the call still
      // has to write to it; the window's load would then go on unloaded.
      if (shellCalls_ > 0) {
        PostDeferred(handle(), callback);
      } else {
        logic_->onTrayEvent(callback.event, callback.anchor);
      }
      return 0;
    }
    case kDeferredTrayCallbackMessage: {
      const TrayCallback callback = ReadDeferred(wParam, lParam);
      logic_->onTrayEvent(callback.event, callback.anchor);
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) logic_->onActivate();
      return 0;
    case WM_CLOSE:  // closed by someone else: unload as the system would
      // Not inside a call of the icon, which the unload would free.
      if (shellCalls_ > 0) {
        PostMessageW(handle(), WM_CLOSE, wParam, lParam);
      } else {
        logic_->unload();
      }
      return 0;
    case WM_TIMER:
      if (wParam == kTrayIconRetryTimerId) logic_->onTrayIconRetryTimer();
      return 0;
    case WM_ENDSESSION:
      logic_->onEndSession(wParam != FALSE);
      return 0;
    // The hidden window sits on the primary monitor, whose taskbar holds the
    // tray, and hears of its new DPI. The two broadcasts cover another
    // monitor made the primary one, and systems without per-monitor DPI.
    case WM_DPICHANGED:
      logic_->onDisplayScaleChanged();
      return 0;
    case WM_DISPLAYCHANGE:
    case WM_SETTINGCHANGE:
      logic_->onDisplayScaleChanged();
      return defaultHandling(message, wParam, lParam);
    default:
      if (message == taskbarCreatedMessage_) {
        logic_->onTaskbarCreated();
        return 0;
      }
      return defaultHandling(message, wParam, lParam);
  }
}

}  // namespace hoplark::host
