#include "platform/win32/services/win32_elevation.h"

#include <cwchar>
#include <optional>

#include "platform/win32/services/win32_running_program.h"
#include "platform/win32/toolkit/desktop_shell.h"
#include "platform/win32/toolkit/handles.h"
#include "platform/win32/toolkit/windows_api.h"

#include <shellapi.h>  // after windows.h

namespace hoplark::platform::win32 {
namespace {

// Whether `process`'s token is elevated; nothing when it cannot be read.
std::optional<bool> TokenIsElevated(HANDLE process) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(process, TOKEN_QUERY, &token)) return std::nullopt;
  const UniqueHandle owned(token);
  TOKEN_ELEVATION elevation{};
  DWORD size = 0;
  if (!GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size)) return std::nullopt;
  return elevation.TokenIsElevated != 0;
}

// Wine has no user account control: every process there holds a full token
// (measured on Wine 8.0: TokenIsElevated 1, TokenElevationTypeFull, also
// with our asInvoker manifest), as on Windows with user account control
// off, and it shows no shell window to ask. Its ntdll names itself by this
// export, which no Windows ntdll has.
bool RunsOnWine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

// The one argument a handed-over copy gets; nothing else reads the command
// line.
constexpr const wchar_t* kHandOverArgument = L"/handed-over";

}  // namespace

bool Win32Elevation::isElevated() { return TokenIsElevated(GetCurrentProcess()).value_or(false); }

DesktopShell Win32Elevation::desktopShell() {
  if (RunsOnWine()) return DesktopShell::Elevated;
  const HWND shellWindow = GetShellWindow();
  if (!shellWindow) return DesktopShell::None;
  DWORD processId = 0;
  GetWindowThreadProcessId(shellWindow, &processId);
  const UniqueHandle shell(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
  // A shell whose token cannot be read is another account's (an
  // administrator's rights given at a prompt over a user's desktop): not
  // this elevated process's own.
  if (!shell) return DesktopShell::Unelevated;
  return TokenIsElevated(shell.get()).value_or(false) ? DesktopShell::Elevated : DesktopShell::Unelevated;
}

HandOver Win32Elevation::startThroughDesktopShell() {
  switch (OpenThroughDesktopShell(ProgramFilePath(), kHandOverArgument)) {
    case ShellStart::Started:
      return HandOver::Started;
    case ShellStart::NoDesktopShell:
      return HandOver::NoDesktopShell;
    case ShellStart::Refused:
      break;
  }
  return HandOver::Refused;
}

bool Win32Elevation::startedByHandOver() {
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  const UniqueLocalMemory owned(arguments);
  return arguments && count == 2 && std::wcscmp(arguments[1], kHandOverArgument) == 0;
}

}  // namespace hoplark::platform::win32
