#include "support/setup_program.h"

#include <shlobj.h>

#include <memory>

#include "support/registry_values.h"
#include "support/shell_shortcut.h"
#include "support/text.h"

namespace hoplark::e2e {
namespace {

namespace fs = std::filesystem;

fs::path& Setup() {
  static fs::path file;
  return file;
}

using UniqueHandle = std::unique_ptr<void, decltype(&CloseHandle)>;

// This process's token with Administrators turned into a group that only
// denies: no membership test finds it, as for a standard user. A restricted
// copy of the caller's own token needs no privilege to start a program.
UniqueHandle StandardUserToken() {
  HANDLE own = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_DUPLICATE | TOKEN_QUERY | TOKEN_ASSIGN_PRIMARY, &own)) {
    return {nullptr, &CloseHandle};
  }
  const UniqueHandle ownToken(own, &CloseHandle);
  SID_IDENTIFIER_AUTHORITY ntAuthority = SECURITY_NT_AUTHORITY;
  PSID administrators = nullptr;
  if (!AllocateAndInitializeSid(&ntAuthority, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0,
                                0, 0, &administrators)) {
    return {nullptr, &CloseHandle};
  }
  SID_AND_ATTRIBUTES denyOnly{administrators, 0};
  HANDLE restricted = nullptr;
  const BOOL made = CreateRestrictedToken(own, 0, 1, &denyOnly, 0, nullptr, 0, nullptr, &restricted);
  FreeSid(administrators);
  return {made ? restricted : nullptr, &CloseHandle};
}

fs::path ShellFolder(int folderId) {
  wchar_t folder[MAX_PATH] = {};
  SHGetFolderPathW(nullptr, folderId, nullptr, SHGFP_TYPE_CURRENT, folder);
  return folder;
}

}  // namespace

void SetSetupProgram(fs::path file) { Setup() = std::move(file); }
fs::path SetupProgram() { return Setup(); }

StartedProgram::StartedProgram(std::wstring commandLine, Rights rights) {
  STARTUPINFOW startup{sizeof startup};
  PROCESS_INFORMATION created{};
  UniqueHandle token(nullptr, &CloseHandle);
  if (rights == Rights::StandardUser) {
    token = StandardUserToken();
    if (!token) return;
  }
  const BOOL started =
      token ? CreateProcessAsUserW(token.get(), nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   nullptr, &startup, &created)
            : CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                             &created);
  if (started) {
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

std::optional<DWORD> RunCommandLine(std::wstring commandLine, std::chrono::milliseconds limit, Rights rights) {
  return StartedProgram(std::move(commandLine), rights).waitForExit(limit);
}

fs::path DefaultInstallFolder() { return ShellFolder(CSIDL_PROGRAM_FILES) / L"Hoplark"; }

fs::path StartMenuShortcut() { return CommonProgramsFolder() / L"Hoplark.lnk"; }

InstallScope ForEveryone() {
  return {"for everyone", L"/AllUsers", HKEY_LOCAL_MACHINE, DefaultInstallFolder(), StartMenuShortcut()};
}

InstallScope ForMeOnly() {
  return {"for me only", L"/CurrentUser", HKEY_CURRENT_USER,
          ShellFolder(CSIDL_LOCAL_APPDATA) / L"Programs" / L"Hoplark", ShellFolder(CSIDL_PROGRAMS) / L"Hoplark.lnk"};
}

void RemoveInstallation(const fs::path& folder) {
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  for (const InstallScope& scope : {ForEveryone(), ForMeOnly()}) {
    fs::remove(scope.shortcut, ignored);
    DeleteRegistryValue(scope.root, kRunKey, kRunValueName);
    DeleteRegistryKey(scope.root, kUninstallKey);
  }
}

::testing::AssertionResult InstalledIn(const InstallScope& scope, const fs::path& folder, bool startsAtSignIn) {
  const fs::path program = folder / shared::kProgramFileW;
  const std::wstring quotedProgram = L"\"" + program.wstring() + L"\"";
  std::string amiss;
  if (RegistryText(scope.root, kUninstallKey, L"InstallLocation") != folder.wstring()) amiss += "no entry names it; ";
  if (!fs::exists(program)) amiss += "no program file; ";
  if (ShortcutTarget(scope.shortcut) != program) amiss += "no shortcut to it; ";
  if (startsAtSignIn && RegistryText(scope.root, kRunKey, kRunValueName) != quotedProgram) {
    amiss += "no Run value for it; ";
  }
  if (amiss.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "not installed " << scope.name << " in " << Narrow(folder.wstring()) << ": "
                                       << amiss;
}

::testing::AssertionResult NothingInstalledIn(const InstallScope& scope) {
  std::string found;
  if (RegistryKeyExists(scope.root, kUninstallKey)) found += "an entry; ";
  if (RegistryText(scope.root, kRunKey, kRunValueName)) found += "a Run value; ";
  if (fs::exists(scope.shortcut)) found += "a shortcut; ";
  if (fs::exists(scope.folder)) found += "the folder; ";
  if (found.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "installed " << scope.name << ": " << found;
}

}  // namespace hoplark::e2e
