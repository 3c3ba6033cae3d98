// The fault suite: drives the real hoplark.exe on a Wine desktop into
// faults and prints a table of outcomes.
// Usage: fault_tests --dist=FOLDER [--full]
//   --full: the long run at its full length (1000 launches, 100 menus, 50
//   editor and About cycles) instead of the short form.
#include <gtest/gtest.h>

#include <cstdio>
#include <cwchar>

#include "fault_table.h"
#include "support/installation.h"
#include "support/test_environment.h"

namespace {

class BrowserStubEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { hoplark::e2e::BrowserStub::Register(); }
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!hoplark::e2e::InThePrivateTestEnvironment()) {
    std::fputs("fault_tests: refusing to run outside the private Wine prefix and display of the scripts\n", stderr);
    return 2;
  }
  for (int i = 1; i < argc; ++i) {
    if (std::wcsncmp(argv[i], L"--dist=", 7) == 0) hoplark::e2e::SetDistFolder(argv[i] + 7);
    if (std::wcscmp(argv[i], L"--full") == 0) hoplark::faults::SetFullRun(true);
  }
  ::testing::AddGlobalTestEnvironment(new BrowserStubEnvironment);
  return RUN_ALL_TESTS();
}
