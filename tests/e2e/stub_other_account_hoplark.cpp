// Stands in for a Hoplark that another account runs in this session, as setup
// elevated over the shoulder (as an administrator's account) meets it: its
// mutex and its process deny setup even the open, while its host window can
// be found by class and told to close. It holds the program file given on its
// command line as a running program does, and lets everything go as its host
// window closes.
#include <windows.h>

#include <sddl.h>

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

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return 3;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(kNoOneMayOpen, SDDL_REVISION_1, &descriptor, nullptr)) {
    return 4;
  }
  SECURITY_ATTRIBUTES security{sizeof security, descriptor, FALSE};
  const HANDLE mutex = CreateMutexW(&security, FALSE, L"Local\\Hoplark.SingleInstance");
  const HANDLE program = CreateFileW(argv[1], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  const BOOL processClosed = SetKernelObjectSecurity(
      GetCurrentProcess(), OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
      descriptor);
  LocalFree(descriptor);
  if (!mutex || program == INVALID_HANDLE_VALUE || !processClosed) return 5;

  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = HostProcedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"HoplarkHostWindow";
  RegisterClassW(&windowClass);
  // Hidden, as the real host window is.
  if (!CreateWindowExW(WS_EX_TOOLWINDOW, L"HoplarkHostWindow", L"Hoplark", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                       windowClass.hInstance, nullptr)) {
    return 6;
  }
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  CloseHandle(program);
  CloseHandle(mutex);
  return 0;
}
