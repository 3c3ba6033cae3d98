#include "platform/win32/windowing/help_viewer.h"

#include <htmlhelp.h>

#include "platform/win32/toolkit/wide_text.h"

namespace hoplark::platform::win32 {

void HelpViewer::showContext(HWND owner, std::string_view helpFile, int contextNumber) {
  if (!library_ || !library_->loaded()) {
    library_.emplace(L"hhctrl.ocx", SystemLibrary::Lifetime::UntilTheProcessEnds);
  }
  if (const auto htmlHelp = library_->function<decltype(&::HtmlHelpW)>("HtmlHelpW")) {
    htmlHelp(owner, Widen(helpFile).c_str(), HH_HELP_CONTEXT, static_cast<DWORD_PTR>(contextNumber));
  }
}

void HelpViewer::closeAll() {
  if (!library_) return;
  if (const auto htmlHelp = library_->function<decltype(&::HtmlHelpW)>("HtmlHelpW")) {
    htmlHelp(nullptr, nullptr, HH_CLOSE_ALL, 0);
  }
}

}  // namespace hoplark::platform::win32
