#include "support/test_environment.h"

#include <cstdlib>
#include <string>

#include "support/file_content.h"

namespace hoplark::e2e {
namespace {

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

bool InThePrivateTestEnvironment() {
  const std::string expected = EnvironmentValue("HOPLARK_TEST_TOKEN") + "\n" + EnvironmentValue("DISPLAY") + "\n";
  const std::string marked = ReadFile(L"C:\\hoplark-test-environment");
  return !EnvironmentValue("HOPLARK_TEST_TOKEN").empty() && marked == expected;
}

}  // namespace hoplark::e2e
