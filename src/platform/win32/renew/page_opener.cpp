/*
 * Opens a web address by the route that RouteToStartAsUser picks from the elevation, and logs why
 * when that route does not open it.
 */
#include "platform/win32/renew/page_opener.h"

#include "platform/win32/toolkit/desktop_shell.h"
#include "platform/win32/toolkit/wide_text.h"
#include "renew/start_route.h"

#include <shellapi.h>  // after windows.h

namespace hoplark::platform::win32 {

bool PageOpener::open(const std::string& address) {
  const std::wstring page = Widen(address);
  switch (renew::RouteToStartAsUser(elevation_)) {
    case renew::StartRoute::Directly: {
      SHELLEXECUTEINFOW execute{sizeof execute};
      // No UI of the shell's own: a failure is told on the page.
      execute.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
      execute.lpVerb = L"open";
      // Only the pointer is stored, so `page` has to live until ShellExecuteExW returns;
      // SEE_MASK_NOASYNC makes that call finish its work before returning.
      execute.lpFile = page.c_str();
      execute.nShow = SW_SHOWNORMAL;
      if (ShellExecuteExW(&execute)) return true;
      log_.write("ShellExecuteExW for " + address + " failed, error " + std::to_string(GetLastError()));
      return false;
    }
    case renew::StartRoute::ThroughDesktopShell:
      if (OpenThroughDesktopShell(page) == ShellStart::Started) return true;
      log_.write("the desktop shell did not open " + address);
      return false;
    // Starting the page directly here would hand the updater's elevated rights to the browser, so
    // it is refused.
    case renew::StartRoute::NotAtAll:
      log_.write("elevated without a desktop shell: " + address + " is not opened from here");
      break;
  }
  return false;
}

}  // namespace hoplark::platform::win32
