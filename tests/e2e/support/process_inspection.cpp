#include "support/process_inspection.h"

#include <tlhelp32.h>

namespace hoplark::e2e {

bool ProcessHasModule(DWORD processId, const std::wstring& fileName) {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, processId);
  if (snapshot == INVALID_HANDLE_VALUE) return false;
  bool found = false;
  MODULEENTRY32W module{sizeof module};
  for (BOOL more = Module32FirstW(snapshot, &module); more && !found; more = Module32NextW(snapshot, &module)) {
    found = _wcsicmp(module.szModule, fileName.c_str()) == 0;
  }
  CloseHandle(snapshot);
  return found;
}

namespace {

// Calls `visit` with each running process until it returns true.
template <class Visit>
void ForEachProcess(Visit&& visit) {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return;
  PROCESSENTRY32W process{sizeof process};
  for (BOOL more = Process32FirstW(snapshot, &process); more && !visit(process);
       more = Process32NextW(snapshot, &process)) {
  }
  CloseHandle(snapshot);
}

}  // namespace

std::vector<DWORD> ProcessesNamed(const std::wstring& fileName) {
  std::vector<DWORD> found;
  ForEachProcess([&](const PROCESSENTRY32W& process) {
    if (_wcsicmp(process.szExeFile, fileName.c_str()) == 0) found.push_back(process.th32ProcessID);
    return false;
  });
  return found;
}

std::optional<DWORD> ParentProcess(DWORD processId) {
  std::optional<DWORD> parent;
  ForEachProcess([&](const PROCESSENTRY32W& process) {
    if (process.th32ProcessID == processId) parent = process.th32ParentProcessID;
    return parent.has_value();
  });
  return parent;
}

bool FileHeldOpen(const std::filesystem::path& file) {
  const HANDLE opened = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (opened != INVALID_HANDLE_VALUE) {
    CloseHandle(opened);
    return false;
  }
  return GetLastError() == ERROR_SHARING_VIOLATION;
}

}  // namespace hoplark::e2e
