#include "support/suite_start.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cwchar>

#include "support/installation.h"
#include "support/test_environment.h"

namespace hoplark::e2e {
namespace {

class BrowserStubEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { BrowserStub::Register(); }
};

}  // namespace

bool StartSuite(int& argc, wchar_t** argv, const char* programName) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!InThePrivateTestEnvironment()) {
    std::fprintf(stderr, "%s: refusing to run outside the private Wine prefix and display of the scripts\n",
                 programName);
    return false;
  }
  for (int i = 1; i < argc; ++i) {
    if (std::wcsncmp(argv[i], L"--dist=", 7) == 0) SetDistFolder(argv[i] + 7);
  }
  ::testing::AddGlobalTestEnvironment(new BrowserStubEnvironment);
  return true;
}

}  // namespace hoplark::e2e
