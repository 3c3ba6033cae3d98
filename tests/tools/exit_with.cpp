// A stand-in setup program for the download's tests: exits with the number
// given as its first argument (0 without one), and writes its command line
// to a file named by the second argument, when given.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>

int wmain(int argc, wchar_t** argv) {
  if (argc > 2) {
    if (FILE* log = _wfopen(argv[2], L"w")) {
      std::fputws(GetCommandLineW(), log);
      std::fclose(log);
    }
  }
  return argc > 1 ? _wtoi(argv[1]) : 0;
}
