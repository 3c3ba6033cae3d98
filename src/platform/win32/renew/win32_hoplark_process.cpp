#include "platform/win32/renew/win32_hoplark_process.h"

#include "hoplark_shared_names.h"
#include "platform/win32/toolkit/desktop_shell.h"
#include "platform/win32/toolkit/handles.h"
#include "renew/start_route.h"

namespace hoplark::platform::win32 {

namespace {

constexpr DWORD kPollMs = 100;

}  // namespace

Win32HoplarkProcess::Win32HoplarkProcess(std::wstring programFolder, Elevation& elevation, renew::RenewLog& log)
    : programFolder_(std::move(programFolder)), elevation_(elevation), log_(log) {}

bool Win32HoplarkProcess::isRunning() {
  // Hoplark holds the mutex (in this session's namespace) for its whole run.
  // An elevated Hoplark's mutex denies the open to a process that is not:
  // it exists all the same.
  const UniqueHandle mutex(OpenMutexW(SYNCHRONIZE, FALSE, shared::kSingleInstanceMutexW));
  return mutex || GetLastError() == ERROR_ACCESS_DENIED;
}

bool Win32HoplarkProcess::waitForEnd() {
  // The mutex is never owned, only held open, so there is nothing to wait
  // on: it is looked for again every 100 ms until it is gone.
  const ULONGLONG deadline = GetTickCount64() + kEndDeadlineMs;
  while (isRunning()) {
    if (GetTickCount64() >= deadline) return false;
    Sleep(kPollMs);
  }
  return true;
}

bool Win32HoplarkProcess::startAsSignedInUser() {
  const std::wstring program = programFolder_ + shared::kProgramFileW;
  switch (renew::RouteToStartAsUser(elevation_)) {
    case renew::StartRoute::Directly: {
      std::wstring commandLine = L"\"" + program + L"\"";
      STARTUPINFOW startup{sizeof startup};
      PROCESS_INFORMATION process{};
      if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          programFolder_.c_str(), &startup, &process)) {
        log_.write("CreateProcessW for Hoplark failed, error " + std::to_string(GetLastError()));
        return false;
      }
      CloseHandle(process.hThread);
      CloseHandle(process.hProcess);
      return true;
    }
    case renew::StartRoute::ThroughDesktopShell: {
      const ShellStart started = OpenThroughDesktopShell(program);
      if (started != ShellStart::Started) {
        log_.write(started == ShellStart::NoDesktopShell ? "no desktop shell to start Hoplark"
                                                         : "the desktop shell refused to start Hoplark");
      }
      return started == ShellStart::Started;
    }
    case renew::StartRoute::NotAtAll:
      log_.write("elevated without a desktop shell: Hoplark is not started from here");
      break;
  }
  return false;
}

}  // namespace hoplark::platform::win32
