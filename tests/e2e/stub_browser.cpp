// Stands in for the default browser: records the command line that the shell
// started it with, one line per start, in "browser.log" beside itself, and
// the show command it was given, one number per start, in "browser-show.log".
#include <string>

#include "stub_log.h"

int wmain() {
  using namespace hoplark::e2e;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  GetStartupInfoW(&startup);
  const int show = (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : -1;
  // The show command first: a test that sees the address may read it.
  const bool logged = AppendToLog(OwnFolder() + L"browser-show.log", std::to_wstring(show) + L"\n");
  return logged && AppendToLog(OwnFolder() + L"browser.log", std::wstring(GetCommandLineW()) + L"\n") ? 0 : 1;
}
