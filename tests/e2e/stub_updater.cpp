// Stands in for the maker's updater k-renew.exe: records the command line
// that the shell started it with and its working directory, one line each,
// in "k-renew.log" in the folder above its own: it lies in the program
// folder, which a test may have made unwritable.
#include "stub_log.h"

int wmain() {
  using namespace hoplark::e2e;
  std::wstring above = OwnFolder();
  above = above.substr(0, above.find_last_of(L'\\', above.size() - 2) + 1);
  wchar_t directory[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, directory);
  return AppendToLog(above + L"k-renew.log", std::wstring(GetCommandLineW()) + L"\n" + directory + L"\n") ? 0 : 1;
}
