// The end-to-end suite: drives the real hoplark.exe on a Wine desktop.
// Usage: e2e_tests --dist=FOLDER --setup=FILE
//   (the ready program folder and the setup program made from it)
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "support/installation.h"
#include "support/setup_program.h"

namespace {

class BrowserStubEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { hoplark::e2e::BrowserStub::Register(); }
};

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The suite rewrites the prefix's http handler, deletes the program's data
// folder and types on the display: it runs only in the private prefix and
// on the private display that scripts/test made, which share a token.
bool InThePrivateTestEnvironment() {
  const std::string expected = EnvironmentValue("HOPLARK_TEST_TOKEN") + "\n" + EnvironmentValue("DISPLAY") + "\n";
  const std::string marked = hoplark::e2e::ReadFile(L"C:\\hoplark-test-environment");
  return !EnvironmentValue("HOPLARK_TEST_TOKEN").empty() && marked == expected;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!InThePrivateTestEnvironment()) {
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
