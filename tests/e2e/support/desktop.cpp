#include "support/desktop.h"

#include <shellapi.h>

#include <cstring>
#include <cwchar>
#include <vector>

#include "support/key_input.h"
#include "support/wait.h"

namespace hoplark::e2e {
namespace {

constexpr int kHotkeyProbeId = 0x0B0B;

// A message-only window that owns what this program puts on the clipboard.
HWND ClipboardOwner() {
  static const HWND owner =
      CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
  return owner;
}

class OpenedClipboard {
 public:
  OpenedClipboard() { open_ = WaitUntil([] { return OpenClipboard(ClipboardOwner()) != FALSE; }); }
  ~OpenedClipboard() {
    if (open_) CloseClipboard();
  }
  OpenedClipboard(const OpenedClipboard&) = delete;
  OpenedClipboard& operator=(const OpenedClipboard&) = delete;
  bool open() const { return open_; }

 private:
  bool open_;
};

void PutClipboardData(UINT format, const void* bytes, std::size_t size) {
  const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
  std::memcpy(GlobalLock(memory), bytes, size);
  GlobalUnlock(memory);
  if (!SetClipboardData(format, memory)) GlobalFree(memory);
}

INPUT MouseInput(POINT at, DWORD flags) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = MulDiv(at.x, 65536, GetSystemMetrics(SM_CXSCREEN));
  input.mi.dy = MulDiv(at.y, 65536, GetSystemMetrics(SM_CYSCREEN));
  input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
  return input;
}

struct WindowSearch {
  DWORD processId;
  const wchar_t* className;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM parameter) {
  auto& search = *reinterpret_cast<WindowSearch*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != search.processId || !IsWindowVisible(window)) return TRUE;
  if (search.className) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (std::wcscmp(name, search.className) != 0) return TRUE;
  }
  search.found.push_back(window);
  return TRUE;
}

NOTIFYICONDATAW IconRecord(HWND owner, UINT id) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = owner;
  data.uID = id;
  return data;
}

}  // namespace

void SetClipboardText(const std::wstring& text) {
  const OpenedClipboard clipboard;
  if (!clipboard.open()) return;
  EmptyClipboard();
  PutClipboardData(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
}

void SetClipboardTextAndHtml(const std::wstring& text, const std::string& html) {
  const OpenedClipboard clipboard;
  if (!clipboard.open()) return;
  EmptyClipboard();
  PutClipboardData(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  PutClipboardData(RegisterClipboardFormatW(L"HTML Format"), html.c_str(), html.size() + 1);
}

std::vector<UINT> ClipboardFormats() {
  const OpenedClipboard clipboard;
  std::vector<UINT> formats;
  if (!clipboard.open()) return formats;
  for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format)) {
    formats.push_back(format);
  }
  return formats;
}

bool ClipboardHasFormat(UINT format) { return IsClipboardFormatAvailable(format) != FALSE; }

std::optional<DWORD> ClipboardDword(UINT format) {
  const OpenedClipboard clipboard;
  if (!clipboard.open()) return std::nullopt;
  const HANDLE data = GetClipboardData(format);
  if (!data || GlobalSize(data) < sizeof(DWORD)) return std::nullopt;
  DWORD value = 0;
  std::memcpy(&value, GlobalLock(data), sizeof value);
  GlobalUnlock(data);
  return value;
}

HeldClipboard::HeldClipboard() : held_(WaitUntil([] { return OpenClipboard(ClipboardOwner()) != FALSE; })) {}

HeldClipboard::~HeldClipboard() {
  if (held_) CloseClipboard();
}

void HeldClipboard::replace(const std::wstring& text) {
  if (!held_) return;
  EmptyClipboard();
  PutClipboardData(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
}

std::wstring ClipboardFormatName(UINT format) {
  wchar_t name[256] = {};
  if (GetClipboardFormatNameW(format, name, 256) == 0) return L"#" + std::to_wstring(format);
  return name;
}

std::optional<std::wstring> ClipboardText() {
  const OpenedClipboard clipboard;
  if (!clipboard.open()) return std::nullopt;
  const HANDLE data = GetClipboardData(CF_UNICODETEXT);
  if (!data) return std::nullopt;
  const auto* text = static_cast<const wchar_t*>(GlobalLock(data));
  std::wstring copy = text ? std::wstring(text, wcsnlen(text, GlobalSize(data) / sizeof(wchar_t))) : std::wstring();
  GlobalUnlock(data);
  return copy;
}

void PressKeys(std::initializer_list<WORD> keys) {
  std::vector<INPUT> inputs;
  for (const WORD key : keys) inputs.push_back(KeyInput(key, false));
  for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) inputs.push_back(KeyInput(*key, true));
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void MoveMouseTo(POINT at) {
  INPUT input = MouseInput(at, 0);
  SendInput(1, &input, sizeof(INPUT));
}

void ClickAt(POINT at, bool rightButton) {
  INPUT inputs[] = {
      MouseInput(at, 0),
      MouseInput(at, rightButton ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN),
      MouseInput(at, rightButton ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP),
  };
  SendInput(3, inputs, sizeof(INPUT));
}

void DoubleClickAt(POINT at) {
  INPUT inputs[] = {
      MouseInput(at, 0),
      MouseInput(at, MOUSEEVENTF_LEFTDOWN),
      MouseInput(at, MOUSEEVENTF_LEFTUP),
      MouseInput(at, MOUSEEVENTF_LEFTDOWN),
      MouseInput(at, MOUSEEVENTF_LEFTUP),
  };
  SendInput(5, inputs, sizeof(INPUT));
}

HWND WaitForHelpViewer(DWORD processId) {
  HWND viewer = nullptr;
  WaitUntil([&] {
    for (const HWND window : WindowsOf(processId)) {
      if (WindowTitle(window) == L"Hoplark Help") viewer = window;
    }
    return viewer != nullptr;
  });
  return viewer;
}

std::vector<HWND> WindowsOf(DWORD processId, const wchar_t* className) {
  WindowSearch search{processId, className, {}};
  EnumWindows(&CollectWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::wstring WindowTitle(HWND window) {
  wchar_t title[256] = {};
  GetWindowTextW(window, title, 256);
  return title;
}

std::optional<MessageBoxSeen> FindMessageBox(DWORD processId, const std::wstring& title) {
  for (const HWND window : WindowsOf(processId, L"#32770")) {
    if (WindowTitle(window) != title) continue;
    wchar_t text[2048] = {};
    GetDlgItemTextW(window, 0xFFFF, text, 2048);  // the message's static control
    return MessageBoxSeen{window, text};
  }
  return std::nullopt;
}

std::vector<COLORREF> ScreenColumn(int x, int top, int bottom) {
  // One copy of the whole column: reading the screen pixel by pixel is slow.
  const int height = bottom - top;
  const HDC screen = GetDC(nullptr);
  const HDC memory = CreateCompatibleDC(screen);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, 1, height);
  const HGDIOBJ previous = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, 1, height, screen, x, top, SRCCOPY);
  std::vector<COLORREF> column;
  for (int row = 0; row < height; ++row) column.push_back(GetPixel(memory, 0, row));
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return column;
}

std::optional<POINT> PopupMenuItem(HWND menu, const std::vector<int>& itemsPerGroup, std::size_t group,
                                  int index) {
  RECT bounds{};
  if (!GetWindowRect(menu, &bounds) || group >= itemsPerGroup.size()) return std::nullopt;
  const LONG top = bounds.top + 4;
  const LONG bottom = bounds.bottom - 3;
  const auto column = ScreenColumn(bounds.left + 6, top, bottom);
  if (column.empty()) return std::nullopt;
  const COLORREF background = column.front();  // the first item's margin
  // Each separator line: where it starts and where it ends.
  std::vector<std::pair<LONG, LONG>> lines;
  for (std::size_t row = 0; row < column.size(); ++row) {
    if (column[row] == background) continue;
    const LONG y = top + static_cast<LONG>(row);
    if (row == 0 || column[row - 1] == background) {
      lines.push_back({y, y});
    } else {
      lines.back().second = y;
    }
  }
  if (lines.size() + 1 != itemsPerGroup.size()) return std::nullopt;  // not painted yet, or another menu
  const LONG groupTop = group == 0 ? top : lines[group - 1].second + 1;
  const LONG groupBottom = group == lines.size() ? bottom : lines[group].first;
  const LONG itemHeight = (groupBottom - groupTop) / itemsPerGroup[group];
  return POINT{(bounds.left + bounds.right) / 2, groupTop + itemHeight * index + itemHeight / 2};
}

void PressDialogButton(HWND dialog, int buttonId) { PostMessageW(dialog, WM_COMMAND, buttonId, 0); }

bool TrayIconPresent(HWND owner, UINT id) {
  auto data = IconRecord(owner, id);
  return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

bool DeleteTrayIcon(HWND owner, UINT id) {
  auto data = IconRecord(owner, id);
  return Shell_NotifyIconW(NIM_DELETE, &data) != FALSE;
}

POINT FirstTrayIconCentre() {
  return {GetSystemMetrics(SM_CXSCREEN) - 10, GetSystemMetrics(SM_CYSCREEN) - 10};
}

bool CanRegisterHotkey(UINT modifiers, UINT virtualKey) {
  if (!RegisterHotKey(nullptr, kHotkeyProbeId, modifiers, virtualKey)) return false;
  UnregisterHotKey(nullptr, kHotkeyProbeId);
  return true;
}

HeldHotkey::HeldHotkey(UINT modifiers, UINT virtualKey)
    : held_(RegisterHotKey(nullptr, kHotkeyProbeId + 1, modifiers, virtualKey) != FALSE) {}

HeldHotkey::~HeldHotkey() {
  if (held_) UnregisterHotKey(nullptr, kHotkeyProbeId + 1);
}

}  // namespace hoplark::e2e
