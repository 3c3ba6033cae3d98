#include "platform/win32/toolkit/desktop_shell.h"

#include <exdisp.h>
#include <shlobj.h>

#include <vector>

#include "platform/win32/toolkit/system_library.h"

namespace hoplark::platform::win32 {
namespace {

// Fills `owner` from a call that hands out a new reference; false when it failed.
template <class Interface, class Call>
bool Take(UniqueCom<Interface>& owner, Call&& call) {
  Interface* object = nullptr;
  const HRESULT result = call(&object);
  owner.reset(object);
  return SUCCEEDED(result) && object;
}

// Texts for the automation call. oleaut32 is loaded only here, from the
// system folder, as the program's other rarely needed libraries are.
class AutomationTexts {
 public:
  AutomationTexts()
      : library_(L"oleaut32.dll"),
        allocate_(library_.function<decltype(&SysAllocString)>("SysAllocString")),
        free_(library_.function<decltype(&SysFreeString)>("SysFreeString")) {}
  ~AutomationTexts() {
    for (const BSTR text : made_) free_(text);
  }
  AutomationTexts(const AutomationTexts&) = delete;
  AutomationTexts& operator=(const AutomationTexts&) = delete;

  bool ready() const { return allocate_ && free_; }

  // A copy of `text` freed with this object; null when it could not be made.
  BSTR text(const std::wstring& text) {
    const BSTR made = allocate_(text.c_str());
    if (made) made_.push_back(made);
    return made;
  }
  // A VARIANT that refers to such a copy (not to be cleared by the caller).
  VARIANT variant(const std::wstring& text) {
    VARIANT value{};
    value.vt = VT_BSTR;
    value.bstrVal = this->text(text);
    return value;
  }

 private:
  SystemLibrary library_;
  decltype(&SysAllocString) allocate_;
  decltype(&SysFreeString) free_;
  std::vector<BSTR> made_;
};

}  // namespace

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

ShellStart OpenThroughDesktopShell(const std::wstring& program, const std::wstring& arguments) {
  AutomationTexts texts;
  if (!texts.ready()) return ShellStart::NoDesktopShell;
  const UniqueCom<IShellDispatch2> shell = DesktopShellDispatch();
  if (!shell) return ShellStart::NoDesktopShell;
  const std::wstring folder = program.substr(0, program.find_last_of(L'\\') + 1);
  VARIANT programArguments = texts.variant(arguments);
  VARIANT workingFolder = texts.variant(folder);
  VARIANT open = texts.variant(L"open");
  VARIANT show{};
  show.vt = VT_I4;
  show.lVal = SW_SHOWNORMAL;
  return SUCCEEDED(shell->ShellExecute(texts.text(program), programArguments, workingFolder, open, show))
             ? ShellStart::Started
             : ShellStart::Refused;
}

}  // namespace hoplark::platform::win32
