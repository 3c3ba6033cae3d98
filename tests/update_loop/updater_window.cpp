/*
 * Finds the updater's top-level window by its title and reads or drives its controls from another
 * process through window messages. WaitForIt yields an object holding just the window handle; the
 * queries then enumerate the visible children afresh on each call, so they follow the page as it
 * changes. Waiting is done by polling those same queries, and the handle is not looked up again if
 * the window goes away.
 */
#include "updater_window.h"

#include "support/desktop.h"
#include "support/key_input.h"
#include "support/setup_wizard.h"
#include "support/text.h"
#include "support/wait.h"

namespace hoplark::e2e {
namespace {

constexpr const wchar_t* kTitle = L"Hoplark Update";

HWND VisibleUpdaterWindow() {
  // Passing the last match back in resumes the search after it, so a hidden window with the same
  // title does not mask a visible one.
  for (HWND window = FindWindowExW(nullptr, nullptr, nullptr, kTitle); window;
       window = FindWindowExW(nullptr, window, nullptr, kTitle)) {
    if (IsWindowVisible(window)) return window;
  }
  return nullptr;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

std::vector<HWND> VisibleChildren(HWND parent) {
  std::vector<HWND> children;
  EnumChildWindows(
      parent,
      [](HWND child, LPARAM data) {
        if (IsWindowVisible(child)) reinterpret_cast<std::vector<HWND>*>(data)->push_back(child);
        // TRUE keeps the enumeration going; FALSE would stop it at the first child.
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&children));
  return children;
}

// A long text of another process's control (WM_GETTEXT reaches it).
std::wstring LongControlText(HWND control) {
  const auto length = SendMessageW(control, WM_GETTEXTLENGTH, 0, 0);
  // WM_GETTEXT counts the terminating null in its size: "Cancel" reports 6, needs a buffer of 7,
  // and is cut back to 6 below.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  SendMessageW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(wcslen(text.c_str()));
  return text;
}

}  // namespace

std::optional<UpdaterWindow> UpdaterWindow::WaitForIt() {
  HWND found = nullptr;
  if (!WaitUntil([&] { return (found = VisibleUpdaterWindow()) != nullptr; }, std::chrono::seconds(30))) {
    return std::nullopt;
  }
  return UpdaterWindow(found);
}

DWORD UpdaterWindow::processId() const {
  DWORD id = 0;
  GetWindowThreadProcessId(window_, &id);
  return id;
}

std::vector<std::wstring> UpdaterWindow::labels() const {
  std::vector<std::wstring> texts;
  for (const HWND child : VisibleChildren(window_)) {
    if (_wcsicmp(ClassOf(child).c_str(), L"Static") == 0) texts.push_back(LongControlText(child));
  }
  return texts;
}

bool UpdaterWindow::says(const std::wstring& fragment) const {
  for (const auto& text : labels()) {
    if (text.find(fragment) != std::wstring::npos) return true;
  }
  return false;
}

bool UpdaterWindow::waitUntilItSays(const std::wstring& fragment) const {
  // A download and a setup run lie between some pages; the last page (the
  // one with Close) changes no more.
  bool said = false;
  // Polling also stops when the window is gone or a Close button shows, so a wrong final page
  // fails at once instead of after 60 seconds.
  WaitUntil([&] { return !IsWindow(window_) || (said = says(fragment)) || button(L"&Close"); },
            std::chrono::seconds(60));
  // The labels are read once more because the last page may appear between the label check and the
  // Close check, leaving `said` false though the text now shows.
  return said || says(fragment);
}

HWND UpdaterWindow::button(const std::wstring& text) const {
  for (const HWND child : VisibleChildren(window_)) {
    // A disabled button counts as absent, which makes click() wait until it is enabled.
    if (_wcsicmp(ClassOf(child).c_str(), L"Button") == 0 && IsWindowEnabled(child) && ControlText(child) == text) {
      return child;
    }
  }
  return nullptr;
}

bool UpdaterWindow::click(const std::wstring& text) const {
  HWND found = nullptr;
  if (!WaitUntil([&] { return (found = button(text)) != nullptr; })) return false;
  // True means only that the message was queued; callers must wait for its effect.
  return PostMessageW(found, BM_CLICK, 0, 0) != FALSE;
}

std::wstring UpdaterWindow::notes() const {
  for (const HWND child : VisibleChildren(window_)) {
    // Comparing 8 characters without case accepts versioned class names such as RichEdit20W and
    // RICHEDIT50W.
    if (_wcsnicmp(ClassOf(child).c_str(), L"RichEdit", 8) == 0) return LongControlText(child);
  }
  return {};
}

bool UpdaterWindow::pressEnter() const {
  // Keys go to the foreground window; a window of another process comes
  // forward on Wine's desktop when asked.
  if (!WaitUntil([&] {
        // Asked again on each poll, since one request may not take effect.
        SetForegroundWindow(window_);
        return GetForegroundWindow() == window_;
      })) {
    return false;
  }
  PressKeys({VK_RETURN});
  return true;
}

std::string UpdaterWindow::describe() const {
  std::string text = "the updater's window says:";
  for (const auto& label : labels()) text += " [" + Narrow(label) + "]";
  return text;
}

bool AnUpdaterWindowShows() { return VisibleUpdaterWindow() != nullptr; }

}  // namespace hoplark::e2e
