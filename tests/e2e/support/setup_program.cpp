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

std::optional<DWORD> RunCommandLine(std::wstring commandLine, std::chrono::milliseconds limit) {
  STARTUPINFOW startup{sizeof startup};
  PROCESS_INFORMATION created{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &created)) {
    return std::nullopt;
  }
  CloseHandle(created.hThread);
  std::optional<DWORD> exitCode;
  if (WaitForSingleObject(created.hProcess, static_cast<DWORD>(limit.count())) == WAIT_OBJECT_0) {
    DWORD code = 0;
    GetExitCodeProcess(created.hProcess, &code);
    exitCode = code;
  } else {
    TerminateProcess(created.hProcess, 1);
    WaitForSingleObject(created.hProcess, 5000);
  }
  CloseHandle(created.hProcess);
  return exitCode;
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
