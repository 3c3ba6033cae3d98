#pragma once

#include <windows.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

// What a user does on the desktop, done from the test program: the
// clipboard, the keyboard, the mouse, and the windows and boxes that appear.
namespace hoplark::e2e {

void SetClipboardText(const std::wstring& text);
// The text together with an "HTML Format" form, as a browser copies a link.
void SetClipboardTextAndHtml(const std::wstring& text, const std::string& html);
std::vector<UINT> ClipboardFormats();
bool ClipboardHasFormat(UINT format);
std::wstring ClipboardFormatName(UINT format);
// The first four bytes of a format's data as a number; nothing when absent.
std::optional<DWORD> ClipboardDword(UINT format);

// Holds the clipboard open for the life of the object, as a program that
// is busy with it would; `replace` puts a new text on it meanwhile.
class HeldClipboard {
 public:
  HeldClipboard();
  ~HeldClipboard();
  HeldClipboard(const HeldClipboard&) = delete;
  HeldClipboard& operator=(const HeldClipboard&) = delete;
  bool held() const { return held_; }
  void replace(const std::wstring& text);

 private:
  bool held_;
};
// The clipboard's Unicode text; nothing when it holds no text.
std::optional<std::wstring> ClipboardText();

// Presses the keys in order and releases them in reverse order.
void PressKeys(std::initializer_list<WORD> keys);
void ClickAt(POINT at, bool rightButton);
void MoveMouseTo(POINT at);
// Two left clicks in one go: a double click for a window class that asks
// for them (the tray's does).
void DoubleClickAt(POINT at);

// Visible top-level windows of a process, optionally of one class.
std::vector<HWND> WindowsOf(DWORD processId, const wchar_t* className = nullptr);
std::wstring WindowTitle(HWND window);
// The process's help viewer window ("Hoplark Help") once it shows; nothing
// when it does not.
HWND WaitForHelpViewer(DWORD processId);

struct MessageBoxSeen {
  HWND window;
  std::wstring text;
};
// A message box of the process with exactly this title.
std::optional<MessageBoxSeen> FindMessageBox(DWORD processId, const std::wstring& title);
void PressDialogButton(HWND dialog, int buttonId);

// The centre of item `index` of group `group` of a popup menu whose groups
// (the runs of items between separators) hold `itemsPerGroup` items. The
// separators are found by their pixels in the menu's left margin, where no
// text is drawn; nothing until the menu shows them all.
std::optional<POINT> PopupMenuItem(HWND menu, const std::vector<int>& itemsPerGroup, std::size_t group,
                                  int index);

// The notification area: whether an icon of `owner` with `id` is there
// (probed by a modification that changes nothing), and its removal.
bool TrayIconPresent(HWND owner, UINT id);
bool DeleteTrayIcon(HWND owner, UINT id);
// The centre of the first icon of the virtual desktop's tray.
POINT FirstTrayIconCentre();

// Whether this program could register a combination now (it is released at
// once): false while another program holds it.
bool CanRegisterHotkey(UINT modifiers, UINT virtualKey);

// Holds a combination for the life of the object, as another program would.
class HeldHotkey {
 public:
  HeldHotkey(UINT modifiers, UINT virtualKey);
  ~HeldHotkey();
  HeldHotkey(const HeldHotkey&) = delete;
  HeldHotkey& operator=(const HeldHotkey&) = delete;
  bool held() const { return held_; }

 private:
  bool held_;
};

}  // namespace hoplark::e2e
