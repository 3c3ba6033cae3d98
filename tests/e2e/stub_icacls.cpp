// Stands in for the system's icacls.exe, whose work Wine cannot keep (Wine
// keeps no rights of a file's own): records the command line it was started
// with, one line per start, and ends with the exit code that the test chose
// ("exit-code" beside the log), or 0.
#include <filesystem>
#include <fstream>

#include "stub_log.h"

int wmain() {
  using namespace hoplark::e2e;
  const std::wstring folder = L"C:\\HoplarkTest\\Icacls\\";
  if (!AppendToLog(folder + L"icacls.log", std::wstring(GetCommandLineW()) + L"\n")) return 1;
  int code = 0;
  std::ifstream(std::filesystem::path(folder + L"exit-code")) >> code;
  return code;
}
