#include "support/setup_program.h"

#include <shlobj.h>

#include "support/machine_registry.h"
#include "support/shell_shortcut.h"

namespace hoplark::e2e {
namespace {

namespace fs = std::filesystem;

fs::path& Setup() {
  static fs::path file;
  return file;
}

}  // namespace

void SetSetupProgram(fs::path file) { Setup() = std::move(file); }
fs::path SetupProgram() { return Setup(); }

StartedProgram::StartedProgram(std::wstring commandLine) {
  STARTUPINFOW startup{sizeof startup};
  PROCESS_INFORMATION created{};
  if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                     &created)) {
    CloseHandle(created.hThread);
    process_ = created.hProcess;
    processId_ = created.dwProcessId;
  }
}

StartedProgram::~StartedProgram() {
  if (!process_) return;
  if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
    TerminateProcess(process_, 1);
    WaitForSingleObject(process_, 5000);
  }
  CloseHandle(process_);
}

std::optional<DWORD> StartedProgram::waitForExit(std::chrono::milliseconds limit) {
  if (!process_ || WaitForSingleObject(process_, static_cast<DWORD>(limit.count())) != WAIT_OBJECT_0) {
    return std::nullopt;
  }
  DWORD code = 0;
  GetExitCodeProcess(process_, &code);
  return code;
}

std::optional<DWORD> RunCommandLine(std::wstring commandLine, std::chrono::milliseconds limit) {
  return StartedProgram(std::move(commandLine)).waitForExit(limit);
}

fs::path DefaultInstallFolder() {
  wchar_t folder[MAX_PATH] = {};
  SHGetFolderPathW(nullptr, CSIDL_PROGRAM_FILES, nullptr, SHGFP_TYPE_CURRENT, folder);
  return fs::path(folder) / L"Hoplark";
}

fs::path StartMenuShortcut() { return CommonProgramsFolder() / L"Hoplark.lnk"; }

void RemoveInstallation(const fs::path& folder) {
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  fs::remove(StartMenuShortcut(), ignored);
  DeleteMachineValue(kRunKey, L"Hoplark");
  DeleteMachineKey(kUninstallKey);
}

}  // namespace hoplark::e2e
