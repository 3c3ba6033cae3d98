// A stand-in setup program for the download's tests: exits with the number
// given as its first argument (0 without one), and writes its command line
// to a file named by the second argument, when given, followed by a line
// each with its TMP, TEMP and HOPLARK_RUN_MARK; a third argument is a
// number of milliseconds it waits first (a setup that hangs).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <initializer_list>

int wmain(int argc, wchar_t** argv) {
  if (argc > 3) Sleep(static_cast<DWORD>(_wtoi(argv[3])));
  if (argc > 2) {
    if (FILE* log = _wfopen(argv[2], L"w")) {
      std::fputws(GetCommandLineW(), log);
      for (const wchar_t* name : {L"TMP", L"TEMP", L"HOPLARK_RUN_MARK"}) {
        wchar_t value[1024] = {};
        GetEnvironmentVariableW(name, value, 1024);
        std::fwprintf(log, L"\n%ls=%ls", name, value);
      }
      std::fclose(log);
    }
  }
  return argc > 1 ? _wtoi(argv[1]) : 0;
}
