// The least program that does Hoplark's job, the floor it is measured
// against: Ctrl+1 opens the copied text with the shell, and a tray icon shows
// that the program runs. Nothing else: no settings, no address rules, no
// windows to show, no error messages.
#include <windows.h>
#include <shellapi.h>

namespace {

constexpr UINT kTrayMessage = WM_APP + 1;
constexpr UINT kTrayIconId = 1;
constexpr int kHotkeyId = 1;
constexpr int kMaxAddress = 2048;

void OpenCopiedText(HWND window) {
  wchar_t address[kMaxAddress + 1] = {};
  if (!OpenClipboard(window)) return;
  if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data))) {
      lstrcpynW(address, text, kMaxAddress + 1);
      GlobalUnlock(data);
    }
  }
  CloseClipboard();  // before the shell starts a browser that may read it
  if (address[0] != L'\0') ShellExecuteW(window, L"open", address, nullptr, nullptr, SW_SHOWNORMAL);
}

LRESULT CALLBACK FloorWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_HOTKEY:
      OpenCopiedText(window);
      return 0;
    case WM_DESTROY: {
      NOTIFYICONDATAW icon{};
      icon.cbSize = sizeof icon;
      icon.hWnd = window;
      icon.uID = kTrayIconId;
      Shell_NotifyIconW(NIM_DELETE, &icon);
      PostQuitMessage(0);
      return 0;
    }
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = FloorWindowProcedure;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = L"HoplarkFloorWindow";
  if (!RegisterClassW(&windowClass)) return 1;
  // A hidden tool window rather than a message-only one, as Hoplark's host.
  const HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, windowClass.lpszClassName, L"Floor", WS_POPUP, 0, 0, 0, 0,
                                      nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  if (!RegisterHotKey(window, kHotkeyId, MOD_CONTROL | MOD_NOREPEAT, '1')) return 2;

  NOTIFYICONDATAW icon{};
  icon.cbSize = sizeof icon;
  icon.hWnd = window;
  icon.uID = kTrayIconId;
  icon.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
  icon.uCallbackMessage = kTrayMessage;
  icon.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  lstrcpynW(icon.szTip, L"Floor", ARRAYSIZE(icon.szTip));
  Shell_NotifyIconW(NIM_ADD, &icon);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  return 0;
}
