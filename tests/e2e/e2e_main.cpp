// The end-to-end suite: drives the real hoplark.exe on a Wine desktop.
// Usage: e2e_tests --dist=FOLDER --setup=FILE
//   (the ready program folder and the setup program made from it)
#include <gtest/gtest.h>

#include <cstdio>
#include <cwchar>

#include "support/installation.h"
#include "support/setup_program.h"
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
    std::fputs("e2e_tests: refusing to run outside the private Wine prefix and display of scripts/test\n", stderr);
    return 2;
  }
  for (int i = 1; i < argc; ++i) {
    if (std::wcsncmp(argv[i], L"--dist=", 7) == 0) hoplark::e2e::SetDistFolder(argv[i] + 7);
    if (std::wcsncmp(argv[i], L"--setup=", 8) == 0) hoplark::e2e::SetSetupProgram(argv[i] + 8);
  }
  ::testing::AddGlobalTestEnvironment(new BrowserStubEnvironment);
  return RUN_ALL_TESTS();
}
