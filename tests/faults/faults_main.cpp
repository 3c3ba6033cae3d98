// The fault suite: drives the real hoplark.exe on a Wine desktop into
// faults and prints a table of outcomes.
// Usage: fault_tests --dist=FOLDER [--full]
//   --full: the long run at its full length (1000 launches, 100 menus, 50
//   editor and About cycles) instead of the short form.
#include <gtest/gtest.h>

#include <cwchar>

#include "fault_table.h"
#include "support/suite_start.h"

int wmain(int argc, wchar_t** argv) {
  if (!hoplark::e2e::StartSuite(argc, argv, "fault_tests")) return 2;
  for (int i = 1; i < argc; ++i) {
    if (std::wcscmp(argv[i], L"--full") == 0) hoplark::faults::SetFullRun(true);
  }
  return RUN_ALL_TESTS();
}
