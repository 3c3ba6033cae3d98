// Stands in for a running Hoplark as setup meets it: it holds the mutex and
// the program file given on its command line, as the real program does, and
// shows a hidden host window that can be found by class and told to close.
//   stub_running_hoplark PROGRAM [--other-account] [--linger MILLISECONDS]
// --other-account: a Hoplark that another account runs in this session, as
//   setup elevated over the shoulder (as an administrator's account) meets
//   it: its mutex and its process deny setup even the open.
// --linger: as its window closes it lets the mutex go, but keeps running and
//   holding the program file for that long, as a program does between
//   releasing its mutex and its end.
#include <windows.h>

#include <sddl.h>

#include <cwchar>
#include <string>

#include "hoplark_shared_names.h"

namespace {

// Owned by another account (SYSTEM) and with an empty access list: no one
// may open it. (The owner itself would be let in by Wine.)
constexpr wchar_t kNoOneMayOpen[] = L"O:SYG:SYD:";

LRESULT CALLBACK HostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// The mutex, closed to everyone else when `otherAccount`; the process too.
HANDLE HoldMutex(bool otherAccount) {
  if (!otherAccount) return CreateMutexW(nullptr, FALSE, hoplark::shared::kSingleInstanceMutexW);
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(kNoOneMayOpen, SDDL_REVISION_1, &descriptor, nullptr)) {
    return nullptr;
  }
  SECURITY_ATTRIBUTES security{sizeof security, descriptor, FALSE};
  HANDLE mutex = CreateMutexW(&security, FALSE, hoplark::shared::kSingleInstanceMutexW);
  const BOOL processClosed = SetKernelObjectSecurity(
      GetCurrentProcess(), OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
      descriptor);
  LocalFree(descriptor);
  if (mutex && !processClosed) {
    CloseHandle(mutex);
    mutex = nullptr;
  }
  return mutex;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 3;
  bool otherAccount = false;
  DWORD lingerMilliseconds = 0;
  for (int i = 2; i < argc; ++i) {
    if (std::wcscmp(argv[i], L"--other-account") == 0) {
      otherAccount = true;
    } else if (std::wcscmp(argv[i], L"--linger") == 0 && i + 1 < argc) {
      lingerMilliseconds = static_cast<DWORD>(std::stoul(argv[++i]));
    } else {
      return 3;
    }
  }
  const HANDLE mutex = HoldMutex(otherAccount);
  const HANDLE program = CreateFileW(argv[1], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (!mutex || program == INVALID_HANDLE_VALUE) return 5;

  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = HostProcedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = hoplark::shared::kHostWindowClassW;
  RegisterClassW(&windowClass);
  // Hidden, as the real host window is.
  if (!CreateWindowExW(WS_EX_TOOLWINDOW, hoplark::shared::kHostWindowClassW, L"Hoplark", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                       windowClass.hInstance, nullptr)) {
    return 6;
  }
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  CloseHandle(mutex);
  Sleep(lingerMilliseconds);
  CloseHandle(program);
  return 0;
}
