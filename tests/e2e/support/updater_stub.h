#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The stub updater k-renew.exe, as a test puts it beside the program.
namespace hoplark::e2e {

class UpdaterStub {
 public:
  struct Run {
    std::string commandLine;
    std::string directory;  // the working directory it was started in
  };
  // Copies the stub into the program folder (or `folder`) and clears its log.
  static void Install();
  static void Install(const std::filesystem::path& folder);
  // The log of the stub in the program folder (or in `folder`).
  static void ClearLog();
  static void ClearLog(const std::filesystem::path& folder);
  // Every start of the stub so far, in order.
  static std::vector<Run> Runs();
  static std::vector<Run> Runs(const std::filesystem::path& folder);
};

// The parameters of a command line: what follows the program's name (quoted
// or not) and the one blank after it.
std::string ParametersOf(const std::string& commandLine);

}  // namespace hoplark::e2e
