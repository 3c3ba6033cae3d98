#include "platform/win32/help_viewer.h"

#include <string>

#include "platform/win32/wide_text.h"

namespace hoplark::platform::win32 {
namespace {

constexpr UINT kHelpContextCommand = 0x000F;  // HH_HELP_CONTEXT
using HtmlHelpFunction = HWND(WINAPI*)(HWND, LPCWSTR, UINT, DWORD_PTR);

UniqueModule LoadFromSystemFolder(const wchar_t* fileName) {
  wchar_t folder[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  const std::wstring path = std::wstring(folder) + L"\\" + fileName;
  return UniqueModule(LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
}

}  // namespace

void HelpViewer::showContext(HWND owner, std::string_view helpFile, int contextNumber) {
  if (!module_) module_ = LoadFromSystemFolder(L"hhctrl.ocx");
  if (!module_) return;
  const auto htmlHelp =
      reinterpret_cast<HtmlHelpFunction>(reinterpret_cast<void*>(GetProcAddress(module_.get(), "HtmlHelpW")));
  if (!htmlHelp) return;
  htmlHelp(owner, Widen(helpFile).c_str(), kHelpContextCommand, static_cast<DWORD_PTR>(contextNumber));
}

}  // namespace hoplark::platform::win32
