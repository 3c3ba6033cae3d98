#include "platform/win32/services/win32_shell.h"

#include "platform/win32/toolkit/wide_text.h"

namespace hoplark::platform::win32 {

long long Win32Shell::open(const ShellOpenRequest& request) {
  const std::wstring file = Widen(request.file);
  const std::wstring parameters = Widen(request.parameters);
  const std::wstring directory = Widen(request.directory);
  const HINSTANCE result = ShellExecuteW(request.ownedByHostWindow && hostWindow_ ? hostWindow_() : nullptr, L"open",
                                         file.c_str(), parameters.empty() ? nullptr : parameters.c_str(),
                                         directory.empty() ? nullptr : directory.c_str(), kShowNormal);
  return reinterpret_cast<INT_PTR>(result);
}

ElevatedStart Win32Shell::startElevated(const ShellOpenRequest& request) {
  const std::wstring file = Widen(request.file);
  const std::wstring parameters = Widen(request.parameters);
  const std::wstring directory = Widen(request.directory);
  SHELLEXECUTEINFOW start{};
  start.cbSize = sizeof start;
  // NOASYNC: the caller may end the program as soon as this returns.
  // FLAG_NO_UI: a failure is the caller's to report; the consent prompt is
  // no error box and still comes.
  start.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
  // The consent prompt comes to the front only when its owner belongs to the
  // foreground program; otherwise Windows flashes it on the taskbar.
  start.hwnd = GetActiveWindow();
  if (!start.hwnd && hostWindow_) start.hwnd = hostWindow_();
  start.lpVerb = L"runas";
  start.lpFile = file.c_str();
  start.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
  start.lpDirectory = directory.empty() ? nullptr : directory.c_str();
  start.nShow = kShowNormal;
  if (shellExecuteEx_(&start)) return ElevatedStart::Started;
  return ElevatedStartFromError(GetLastError());
}

ElevatedStart ElevatedStartFromError(DWORD error) {
  switch (error) {
    case ERROR_CANCELLED:
      return ElevatedStart::Cancelled;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
      return ElevatedStart::NotFound;
    case ERROR_BAD_EXE_FORMAT:
    case ERROR_BAD_FORMAT:
    case ERROR_EXE_MACHINE_TYPE_MISMATCH:
    case ERROR_NO_ASSOCIATION:
    case ERROR_DLL_NOT_FOUND:
    case ERROR_SHARING_VIOLATION:
      return ElevatedStart::NotStartable;
    default:
      return ElevatedStart::Failed;
  }
}

}  // namespace hoplark::platform::win32
