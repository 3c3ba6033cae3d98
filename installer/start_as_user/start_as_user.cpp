// Starts a program as the signed-in user, never elevated: setup runs with an
// administrator's rights, and a program it started itself would run so too
// (an elevated Hoplark would own its mutex and lock out the user's own copy).
// The desktop shell runs unelevated as the signed-in user; the program is
// handed to its own ShellExecute, reached through the desktop's shell view:
// ShellWindows -> the desktop's browser -> its active shell view -> the
// view's background object (IShellFolderViewDual) -> its Application
// (IShellDispatch2). Without a desktop shell nothing is started: starting
// the program from here would start it elevated.
//
// Usage: start_as_user.exe PROGRAM. Exit codes: 0 handed to the desktop
// shell; 1 no desktop shell to hand it to; 2 the shell refused it; 3 no
// program given.
#include <windows.h>

#include <exdisp.h>
#include <shldisp.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <string>

#include "platform/win32/toolkit/com_handles.h"

namespace {

using hoplark::platform::win32::UniqueCom;

enum ExitCode : int { kStarted = 0, kNoDesktopShell = 1, kRefused = 2, kNoProgram = 3 };

// Fills `owner` from a call that hands out a new reference; false when it failed.
template <class Interface, class Call>
bool Take(UniqueCom<Interface>& owner, Call&& call) {
  Interface* object = nullptr;
  const HRESULT result = call(&object);
  owner.reset(object);
  return SUCCEEDED(result) && object;
}

// The desktop shell's own IShellDispatch2, or null when there is none.
UniqueCom<IShellDispatch2> DesktopShellDispatch() {
  UniqueCom<IShellWindows> shellWindows;
  UniqueCom<IDispatch> desktopBrowser;
  UniqueCom<IServiceProvider> services;
  UniqueCom<IShellBrowser> browser;
  UniqueCom<IShellView> view;
  UniqueCom<IDispatch> background;
  UniqueCom<IShellFolderViewDual> folderView;
  UniqueCom<IDispatch> application;
  UniqueCom<IShellDispatch2> shell;
  VARIANT desktop{};
  desktop.vt = VT_I4;
  desktop.lVal = CSIDL_DESKTOP;
  VARIANT none{};
  long window = 0;
  const bool found =
      Take(shellWindows,
           [](IShellWindows** out) {
             return CoCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_LOCAL_SERVER, IID_PPV_ARGS(out));
           }) &&
      Take(desktopBrowser,
           [&](IDispatch** out) {
             // S_FALSE: no desktop window among the shell's windows.
             const HRESULT result =
                 shellWindows->FindWindowSW(&desktop, &none, SWC_DESKTOP, &window, SWFO_NEEDDISPATCH, out);
             return result == S_OK ? result : E_FAIL;
           }) &&
      Take(services, [&](IServiceProvider** out) { return desktopBrowser->QueryInterface(IID_PPV_ARGS(out)); }) &&
      Take(browser,
           [&](IShellBrowser** out) { return services->QueryService(SID_STopLevelBrowser, IID_PPV_ARGS(out)); }) &&
      Take(view, [&](IShellView** out) { return browser->QueryActiveShellView(out); }) &&
      Take(background, [&](IDispatch** out) { return view->GetItemObject(SVGIO_BACKGROUND, IID_PPV_ARGS(out)); }) &&
      Take(folderView, [&](IShellFolderViewDual** out) { return background->QueryInterface(IID_PPV_ARGS(out)); }) &&
      Take(application, [&](IDispatch** out) { return folderView->get_Application(out); }) &&
      Take(shell, [&](IShellDispatch2** out) { return application->QueryInterface(IID_PPV_ARGS(out)); });
  if (!found) shell.reset();
  return shell;
}

// A VARIANT holding a copy of `text`, freed with the object.
class TextVariant {
 public:
  explicit TextVariant(const std::wstring& text) {
    value_.vt = VT_BSTR;
    value_.bstrVal = SysAllocString(text.c_str());
  }
  ~TextVariant() { VariantClear(&value_); }
  TextVariant(const TextVariant&) = delete;
  TextVariant& operator=(const TextVariant&) = delete;
  VARIANT& get() { return value_; }

 private:
  VARIANT value_{};
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return kNoProgram;
  const std::wstring program = argv[1];
  std::wstring folder = program;
  PathRemoveFileSpecW(folder.data());
  folder.resize(wcslen(folder.c_str()));

  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) return kNoDesktopShell;
  int result = kNoDesktopShell;
  {
    const UniqueCom<IShellDispatch2> shell = DesktopShellDispatch();
    if (shell) {
      const BSTR file = SysAllocString(program.c_str());
      TextVariant noArguments(L"");
      TextVariant workingFolder(folder);
      TextVariant open(L"open");
      VARIANT show{};
      show.vt = VT_I4;
      show.lVal = SW_SHOWNORMAL;
      result = SUCCEEDED(shell->ShellExecute(file, noArguments.get(), workingFolder.get(), open.get(), show))
                   ? kStarted
                   : kRefused;
      SysFreeString(file);
    }
  }
  CoUninitialize();
  return result;
}
