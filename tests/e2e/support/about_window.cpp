#include "support/about_window.h"

#include <cwchar>

#include "support/desktop.h"
#include "support/wait.h"

namespace hoplark::e2e {
namespace {

struct ChildSearch {
  const wchar_t* className;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectVisibleChild(HWND child, LPARAM parameter) {
  auto& search = *reinterpret_cast<ChildSearch*>(parameter);
  wchar_t name[64] = {};
  GetClassNameW(child, name, 64);
  if (IsWindowVisible(child) && _wcsicmp(name, search.className) == 0) search.found.push_back(child);
  return TRUE;
}

std::vector<HWND> VisibleChildren(HWND window, const wchar_t* className) {
  ChildSearch search{className, {}};
  EnumChildWindows(window, &CollectVisibleChild, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

std::vector<HWND> AboutWindows(DWORD processId) { return WindowsOf(processId, L"HoplarkAboutWindow"); }

HWND WaitForAboutWindow(DWORD processId) {
  HWND about = nullptr;
  WaitUntil([&] {
    const auto windows = AboutWindows(processId);
    about = windows.empty() ? nullptr : windows.front();
    return about != nullptr;
  });
  return about;
}

bool WaitUntilStartUpIsOver(HoplarkProcess& hoplark) {
  return WaitUntil([&] { return !AboutWindows(hoplark.id()).empty(); }) &&
         WaitUntil([&] { return AboutWindows(hoplark.id()).empty(); }) && hoplark.waitUntilReady();
}

std::vector<HWND> VisibleButtons(HWND window) { return VisibleChildren(window, L"Button"); }

std::vector<std::wstring> VisibleLabelTexts(HWND window) {
  std::vector<std::wstring> texts;
  for (const HWND label : VisibleChildren(window, L"Static")) texts.push_back(WindowTitle(label));
  return texts;
}

HWND ButtonWithText(HWND window, const std::wstring& text) {
  return FindWindowExW(window, nullptr, L"Button", text.c_str());
}

int TwipsToPixels(int twips) {
  const HDC screen = GetDC(nullptr);
  const int dotsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return MulDiv(twips, dotsPerInch, 1440);
}

bool HasTaskbarButton(HWND window) {
  const HWND taskbar = FindWindowW(L"Shell_TrayWnd", nullptr);
  if (!taskbar) return false;
  const auto id = static_cast<int>(reinterpret_cast<INT_PTR>(window));
  for (HWND button = FindWindowExW(taskbar, nullptr, nullptr, nullptr); button;
       button = FindWindowExW(taskbar, button, nullptr, nullptr)) {
    if (GetDlgCtrlID(button) == id && IsWindowVisible(button)) return true;
  }
  return false;
}

}  // namespace hoplark::e2e
