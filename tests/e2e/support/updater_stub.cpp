#include "support/updater_stub.h"

#include <windows.h>

#include <filesystem>
#include <sstream>

#include "support/file_content.h"
#include "support/program_folders.h"

namespace hoplark::e2e {
namespace {

namespace fs = std::filesystem;

// Beside the stub's folder, not in it: the stub writes there (see
// stub_updater.cpp).
fs::path Log(const fs::path& folder) { return folder.parent_path() / L"k-renew.log"; }

}  // namespace

void UpdaterStub::Install() { Install(ProgramFolder()); }

void UpdaterStub::Install(const fs::path& folder) {
  ClearLog(folder);
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  fs::copy_file(fs::path(self).parent_path() / L"k-renew.exe", folder / L"k-renew.exe",
                fs::copy_options::overwrite_existing);
}

void UpdaterStub::ClearLog() { ClearLog(ProgramFolder()); }

void UpdaterStub::ClearLog(const fs::path& folder) {
  std::error_code ignored;
  fs::remove(Log(folder), ignored);
}

std::vector<UpdaterStub::Run> UpdaterStub::Runs() { return Runs(ProgramFolder()); }

std::vector<UpdaterStub::Run> UpdaterStub::Runs(const fs::path& folder) {
  std::vector<Run> runs;
  std::istringstream lines(ReadFile(Log(folder)));
  for (std::string commandLine, directory; std::getline(lines, commandLine) && std::getline(lines, directory);) {
    runs.push_back({commandLine, directory});
  }
  return runs;
}

std::string ParametersOf(const std::string& commandLine) {
  std::size_t end = 0;
  if (!commandLine.empty() && commandLine.front() == '"') {
    end = commandLine.find('"', 1);
    end = end == std::string::npos ? commandLine.size() : end + 1;
  } else {
    end = commandLine.find(' ');
    if (end == std::string::npos) end = commandLine.size();
  }
  if (end < commandLine.size() && commandLine[end] == ' ') ++end;
  return commandLine.substr(end);
}

}  // namespace hoplark::e2e
