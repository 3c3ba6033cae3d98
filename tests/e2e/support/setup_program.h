#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "hoplark_shared_names.h"

// The setup program that the build made, and what an installation leaves on
// the machine.
namespace hoplark::e2e {

// The setup program (given on the command line).
void SetSetupProgram(std::filesystem::path file);
std::filesystem::path SetupProgram();

// The rights a program is started with: those of this test program (an
// administrator's, under Wine), or those of a standard user, which an
// administrator also has under UAC until elevated: Administrators only to
// deny access.
enum class Rights { Inherited, StandardUser };

// A program started from a command line (a quoted program path and its
// arguments); one still running when the object goes is ended by force.
class StartedProgram {
 public:
  explicit StartedProgram(std::wstring commandLine, Rights rights = Rights::Inherited);
  ~StartedProgram();
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;

  DWORD id() const { return processId_; }
  HANDLE handle() const { return process_; }
  // Its exit code; nothing when it did not start or has not ended in time.
  std::optional<DWORD> waitForExit(std::chrono::milliseconds limit = std::chrono::seconds(60));

 private:
  HANDLE process_ = nullptr;
  DWORD processId_ = 0;
};

// Runs a command line and waits for the program to end: its exit code, or
// nothing when it could not start or did not end in time.
std::optional<DWORD> RunCommandLine(std::wstring commandLine,
                                    std::chrono::milliseconds limit = std::chrono::seconds(60),
                                    Rights rights = Rights::Inherited);

std::filesystem::path DefaultInstallFolder();  // C:\Program Files\Hoplark
std::filesystem::path StartMenuShortcut();     // the common Programs folder's Hoplark.lnk

// An install for everyone or for the user alone: setup's option for it and
// where it puts the program and its traces.
struct InstallScope {
  const char* name;
  std::wstring option;             // /AllUsers or /CurrentUser
  HKEY root;                       // of the Run value and the uninstall entry
  std::filesystem::path folder;    // the default install folder
  std::filesystem::path shortcut;  // in the Start menu
};
InstallScope ForEveryone();
InstallScope ForMeOnly();  // %LOCALAPPDATA%\Programs\Hoplark, the user's own Start menu
inline const std::wstring kUninstallKey = shared::kUninstallKeyW;
inline const std::wstring kRunKey = shared::kRunKeyW;
inline const std::wstring kRunValueName = shared::kRunValueNameW;

// Whether `scope` holds an install in `folder`: its entry names the folder,
// the program file is there, its shortcut leads to it and, when
// `startsAtSignIn`, its Run value starts it. On failure, what is amiss.
::testing::AssertionResult InstalledIn(const InstallScope& scope, const std::filesystem::path& folder,
                                       bool startsAtSignIn = true);
// No trace of an install of `scope`: no entry, no Run value, no shortcut and
// no default folder.
::testing::AssertionResult NothingInstalledIn(const InstallScope& scope);

// Takes away every trace of an installation in `folder`, of either scope,
// without running its uninstaller, so that a test starts from a machine
// without Hoplark.
void RemoveInstallation(const std::filesystem::path& folder);

}  // namespace hoplark::e2e
