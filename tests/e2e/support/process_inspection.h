#pragma once

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What another process has loaded or holds open.
namespace hoplark::e2e {

// Whether a module of this file name (compared without case) is loaded in
// the process.
bool ProcessHasModule(DWORD processId, const std::wstring& fileName);
// The running processes of a program file of this name (compared without case).
std::vector<DWORD> ProcessesNamed(const std::wstring& fileName);
// The process that started the process; nothing when it is not running.
std::optional<DWORD> ParentProcess(DWORD processId);
// Whether some program holds the file open so that it cannot be opened for
// writing now (a sharing violation).
bool FileHeldOpen(const std::filesystem::path& file);

}  // namespace hoplark::e2e
