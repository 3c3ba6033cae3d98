#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The program folder, the data folder and the stub browser of a test run.
namespace hoplark::e2e {

// The ready program folder that the build laid out (given on the command line).
void SetDistFolder(std::filesystem::path folder);
std::filesystem::path DistFolder();

std::filesystem::path ProgramFolder();    // C:\HoplarkTest\Program
std::filesystem::path DataFolder();       // C:\ProgramData\Hoplark
std::filesystem::path SettingsFile();     // in the data folder

// A fresh program folder holding a copy of the ready program, and no data
// folder.
void InstallFreshProgram();
void WriteFile(const std::filesystem::path& file, const std::string& content);
std::string ReadFile(const std::filesystem::path& file);

// The stub browser as the http and https handler of the prefix.
class BrowserStub {
 public:
  static void Register();
  // Deletes the handlers' shell keys, so that opening an address fails.
  static void Unregister();
  static void ClearLog();
  // The addresses the stub was started with, in order.
  static std::vector<std::string> Addresses();
  // The show command of each start, in order (-1: none was given).
  static std::vector<int> ShowCommands();
};

// The shell invariant: whatever was copied, the shell is only ever asked to
// open an http or https address (case-insensitive) of at most 2,082 UTF-16
// units, with no raw `"` and no trailing `\`. Empty when `address` (as
// BrowserStub::Addresses gives it) keeps it, else what it breaks.
std::string ShellInvariantBreach(const std::string& address);

}  // namespace hoplark::e2e
