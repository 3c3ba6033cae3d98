#include "support/editor_window.h"

#include <chrono>
#include <cstdlib>

#include "support/desktop.h"
#include "support/wait.h"

namespace hoplark::e2e {
namespace {

constexpr const wchar_t* kEditorClass = L"HoplarkHotkeyEditor";

HWND VisibleEditor(DWORD processId) {
  const auto editors = WindowsOf(processId, kEditorClass);
  return editors.empty() ? nullptr : editors.front();
}

BOOL CALLBACK CollectChild(HWND child, LPARAM parameter) {
  reinterpret_cast<std::vector<HWND>*>(parameter)->push_back(child);
  return TRUE;
}

}  // namespace

bool CentredOnScreen(HWND window) {
  const RECT bounds = ScreenRectOf(window);
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  const int width = bounds.right - bounds.left;
  const int height = bounds.bottom - bounds.top;
  return std::abs(2 * bounds.left + width - screenWidth) <= 2 && std::abs(2 * bounds.top + height - screenHeight) <= 2;
}

HWND WaitForEditorAtRest(DWORD processId) {
  // Wine places the pointer wrongly for a while after a window has moved
  // under it (a click lands at the top of the screen): the editor counts as
  // at rest once it has stood still this long.
  constexpr auto kStillFor = std::chrono::milliseconds(500);
  HWND editor = nullptr;
  RECT place{};
  auto since = std::chrono::steady_clock::now();
  const bool atRest = WaitUntil([&] {
    const HWND now = VisibleEditor(processId);
    const RECT nowPlace = now ? ScreenRectOf(now) : RECT{};
    if (now != editor || !EqualRect(&nowPlace, &place)) {
      editor = now;
      place = nowPlace;
      since = std::chrono::steady_clock::now();
    }
    return editor && CentredOnScreen(editor) && std::chrono::steady_clock::now() - since >= kStillFor;
  });
  return atRest ? editor : nullptr;
}

bool NoEditorShown(DWORD processId) { return VisibleEditor(processId) == nullptr; }

HWND EditorControl(HWND editor, const wchar_t* className, const wchar_t* text) {
  return FindWindowExW(editor, nullptr, className, text);
}

HWND KeyButtonGroupOf(HWND editor) { return FindWindowExW(editor, nullptr, L"HoplarkKeyButtonGroup", nullptr); }

bool IsChecked(HWND checkBox) { return SendMessageW(checkBox, BM_GETCHECK, 0, 0) == BST_CHECKED; }

HWND FocusedControl(HWND window) {
  GUITHREADINFO info{sizeof info};
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

POINT CentreOf(const RECT& screenRect) {
  return {(screenRect.left + screenRect.right) / 2, (screenRect.top + screenRect.bottom) / 2};
}

RECT ScreenRectOf(HWND window) {
  RECT bounds{};
  GetWindowRect(window, &bounds);
  return bounds;
}

RECT ClientScreenRect(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
  return client;
}

std::vector<HWND> ChildWindows(HWND window) {
  std::vector<HWND> children;
  EnumChildWindows(window, &CollectChild, reinterpret_cast<LPARAM>(&children));
  return children;
}

}  // namespace hoplark::e2e
