// The end-to-end suite: drives the real hoplark.exe on a Wine desktop.
// Usage: e2e_tests --dist=FOLDER --setup=FILE
//   (the ready program folder and the setup program made from it)
#include <gtest/gtest.h>

#include <cwchar>

#include "support/setup_program.h"
#include "support/suite_start.h"

int wmain(int argc, wchar_t** argv) {
  if (!hoplark::e2e::StartSuite(argc, argv, "e2e_tests")) return 2;
  for (int i = 1; i < argc; ++i) {
    if (std::wcsncmp(argv[i], L"--setup=", 8) == 0) hoplark::e2e::SetSetupProgram(argv[i] + 8);
  }
  return RUN_ALL_TESTS();
}
