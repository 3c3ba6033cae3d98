#include "support/hoplark_process.h"

#include <gtest/gtest.h>

#include <string>

#include "support/desktop.h"
#include "support/program_folders.h"
#include "support/wait.h"

namespace hoplark::e2e {

HoplarkProcess::HoplarkProcess() : HoplarkProcess(ProgramFolder() / L"hoplark.exe") {}

HoplarkProcess::HoplarkProcess(const std::filesystem::path& program) {
  std::wstring commandLine = L"\"" + program.wstring() + L"\"";
  STARTUPINFOW startup{sizeof startup};
  PROCESS_INFORMATION created{};
  if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                     program.parent_path().c_str(), &startup, &created)) {
    CloseHandle(created.hThread);
    process_ = created.hProcess;
    processId_ = created.dwProcessId;
  }
}

HoplarkProcess::HoplarkProcess(DWORD processId)
    : process_(OpenProcess(PROCESS_ALL_ACCESS, FALSE, processId)), processId_(process_ ? processId : 0) {}

HoplarkProcess::~HoplarkProcess() {
  if (!process_) return;
  if (running()) {
    const HWND host = hostWindow();
    if (host) PostMessageW(host, WM_CLOSE, 0, 0);
    // Generous: a program that owns the clipboard can spend seconds in
    // Wine's clipboard sync on its way out.
    if (!waitForExit(std::chrono::seconds(15))) {
      ADD_FAILURE() << (host ? "Hoplark did not end when its host window was closed"
                             : "Hoplark still runs without a host window to close");
      terminate();
    }
  }
  CloseHandle(process_);
}

void HoplarkProcess::terminate() {
  if (!running()) return;
  TerminateProcess(process_, 1);
  WaitForSingleObject(process_, 5000);
}

HWND HoplarkProcess::hostWindow() const {
  HWND found = nullptr;
  // The host window is hidden: look among all top-level windows of the class.
  for (HWND window = FindWindowExW(nullptr, nullptr, L"HoplarkHostWindow", nullptr); window;
       window = FindWindowExW(nullptr, window, L"HoplarkHostWindow", nullptr)) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == processId_) found = window;
  }
  return found;
}

bool HoplarkProcess::waitUntilReady() {
  return WaitUntil([this] {
    const HWND host = hostWindow();
    DWORD_PTR ignored = 0;
    return host && SendMessageTimeoutW(host, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &ignored);
  });
}

bool HoplarkProcess::running() const { return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT; }

bool HoplarkProcess::waitForExit(std::chrono::milliseconds limit) {
  return process_ && WaitForSingleObject(process_, static_cast<DWORD>(limit.count())) == WAIT_OBJECT_0;
}

DWORD HoplarkProcess::exitCode() const {
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(process_, &code);
  return code;
}

}  // namespace hoplark::e2e
