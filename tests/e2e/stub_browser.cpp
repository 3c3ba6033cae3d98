// Stands in for the default browser: records the command line that the shell
// started it with, one line per start, in "browser.log" beside itself.
#include "stub_log.h"

int wmain() {
  using namespace hoplark::e2e;
  return AppendToLog(OwnFolder() + L"browser.log", std::wstring(GetCommandLineW()) + L"\n") ? 0 : 1;
}
