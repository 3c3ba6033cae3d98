// The updater's loop end to end: drives an installed Hoplark and k-renew.exe
// on a Wine desktop against release sites on loopback servers.
// Usage: update_loop_tests --dist=FOLDER --setup=FILE --fixtures=FOLDER --sites=FILE
//   (the ready program folder, its setup program, what
//   make_update_fixtures.py made, and the sites run_update_loop.sh serves)
#include <gtest/gtest.h>

#include <cwchar>

#include "loop_fixtures.h"
#include "support/setup_program.h"
#include "support/suite_start.h"

int wmain(int argc, wchar_t** argv) {
  if (!hoplark::e2e::StartSuite(argc, argv, "update_loop_tests")) return 2;
  for (int i = 1; i < argc; ++i) {
    if (std::wcsncmp(argv[i], L"--setup=", 8) == 0) hoplark::e2e::SetSetupProgram(argv[i] + 8);
  }
  hoplark::e2e::SetLoopFixtures(argc, argv);
  return RUN_ALL_TESTS();
}
