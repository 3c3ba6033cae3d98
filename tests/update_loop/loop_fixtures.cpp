#include "loop_fixtures.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <map>
#include <sstream>

#include "support/file_content.h"

namespace hoplark::e2e {
namespace {

namespace fs = std::filesystem;

fs::path& Fixtures() {
  static fs::path folder;
  return folder;
}

std::map<std::string, std::string>& Sites() {
  static std::map<std::string, std::string> sites;
  return sites;
}

}  // namespace

void SetLoopFixtures(int argc, wchar_t** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::wcsncmp(argv[i], L"--fixtures=", 11) == 0) Fixtures() = argv[i] + 11;
    if (std::wcsncmp(argv[i], L"--sites=", 8) == 0) {
      std::istringstream lines(ReadFile(argv[i] + 8));
      std::string name, base;
      while (lines >> name >> base) Sites()[name] = base;
    }
  }
}

bool LoopFixturesGiven() { return !Fixtures().empty() && !Sites().empty(); }

fs::path TestUpdater() { return Fixtures() / L"k-renew.exe"; }

std::string NewerVersion() {
  std::istringstream ready(ReadFile(Fixtures() / L"fixtures.ready"));
  std::string version;
  ready >> version;
  return version;
}

fs::path NewerProgramFolder() { return Fixtures() / L"newer" / L"program"; }

std::string SiteBase(const std::string& name) {
  const auto found = Sites().find(name);
  if (found == Sites().end()) {
    ADD_FAILURE() << "the run serves no site named " << name;
    return "http://127.0.0.1:9";
  }
  return found->second;
}

}  // namespace hoplark::e2e
