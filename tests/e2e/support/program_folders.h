#pragma once

#include <filesystem>

// The ready program folder, and the program and data folders of a test run.
namespace hoplark::e2e {

// The ready program folder that the build laid out (given on the command line).
void SetDistFolder(std::filesystem::path folder);
std::filesystem::path DistFolder();

std::filesystem::path ProgramFolder();    // C:\HoplarkTest\Program
std::filesystem::path DataFolder();       // the common application-data folder's Hoplark
std::filesystem::path SettingsFile();     // in the data folder

// A fresh program folder holding a copy of the ready program, and no data
// folder.
void InstallFreshProgram();

}  // namespace hoplark::e2e
