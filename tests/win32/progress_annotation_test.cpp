// The updater's bar as screen readers hear it. Wine's annotation service
// answers E_NOTIMPL and its accessible objects never read annotations
// (measured), so the adapter is driven here with a service of the test's
// own that records what it was asked; the announcements are caught with a
// WinEvent hook, which Wine delivers.
#include "platform/win32/renew/progress_annotation.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace hoplark::platform::win32 {
namespace {

constexpr GUID kRole{0xcb905ff2, 0x7bd1, 0x4c05, {0xb3, 0xc8, 0xe6, 0xc2, 0x41, 0x36, 0x4d, 0x70}};
constexpr GUID kValue{0x123fe443, 0x211a, 0x4615, {0x95, 0x27, 0xc4, 0x5a, 0x7e, 0x93, 0x71, 0x7a}};

// What the service was asked, one line a call: "role 48", "value 45%",
// "clear value", "clear role value".
class RecordingServices final : public IAccPropServices {
 public:
  explicit RecordingServices(HRESULT answer) : answer_(answer) {}

  HRESULT WINAPI QueryInterface(REFIID id, void** object) override {
    if (id == IID_IUnknown || id == IID_IAccPropServices) {
      *object = static_cast<IAccPropServices*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG WINAPI AddRef() override { return ++references; }
  ULONG WINAPI Release() override { return --references; }  // lives on the test's stack

  HRESULT WINAPI SetHwndProp(HWND window, DWORD object, DWORD child, MSAAPROPID property, VARIANT value) override {
    if (!ForTheBar(window, object, child)) return E_INVALIDARG;
    calls.push_back(property == kRole && value.vt == VT_I4 ? "role " + std::to_string(value.lVal) : "other");
    return answer_;
  }
  HRESULT WINAPI SetHwndPropStr(HWND window, DWORD object, DWORD child, MSAAPROPID property,
                                LPCWSTR text) override {
    if (!ForTheBar(window, object, child)) return E_INVALIDARG;
    const std::wstring wide(text);
    calls.push_back(property == kValue ? "value " + std::string(wide.begin(), wide.end()) : "other");
    return answer_;
  }
  HRESULT WINAPI ClearHwndProps(HWND window, DWORD object, DWORD child, const MSAAPROPID* properties,
                                int count) override {
    if (!ForTheBar(window, object, child)) return E_INVALIDARG;
    std::string line = "clear";
    for (int i = 0; i < count; ++i) {
      line += properties[i] == kRole ? " role" : properties[i] == kValue ? " value" : " other";
    }
    calls.push_back(line);
    return answer_;
  }

  HRESULT WINAPI SetPropValue(const BYTE*, DWORD, MSAAPROPID, VARIANT) override { return Unexpected(); }
  HRESULT WINAPI SetPropServer(const BYTE*, DWORD, const MSAAPROPID*, int, IAccPropServer*, AnnoScope) override {
    return Unexpected();
  }
  HRESULT WINAPI ClearProps(const BYTE*, DWORD, const MSAAPROPID*, int) override { return Unexpected(); }
  HRESULT WINAPI SetHwndPropServer(HWND, DWORD, DWORD, const MSAAPROPID*, int, IAccPropServer*, AnnoScope) override {
    return Unexpected();
  }
  HRESULT WINAPI ComposeHwndIdentityString(HWND, DWORD, DWORD, BYTE**, DWORD*) override { return Unexpected(); }
  HRESULT WINAPI DecomposeHwndIdentityString(const BYTE*, DWORD, HWND*, DWORD*, DWORD*) override {
    return Unexpected();
  }
  HRESULT WINAPI SetHmenuProp(HMENU, DWORD, MSAAPROPID, VARIANT) override { return Unexpected(); }
  HRESULT WINAPI SetHmenuPropStr(HMENU, DWORD, MSAAPROPID, LPCWSTR) override { return Unexpected(); }
  HRESULT WINAPI SetHmenuPropServer(HMENU, DWORD, const MSAAPROPID*, int, IAccPropServer*, AnnoScope) override {
    return Unexpected();
  }
  HRESULT WINAPI ClearHmenuProps(HMENU, DWORD, const MSAAPROPID*, int) override { return Unexpected(); }
  HRESULT WINAPI ComposeHmenuIdentityString(HMENU, DWORD, BYTE**, DWORD*) override { return Unexpected(); }
  HRESULT WINAPI DecomposeHmenuIdentityString(const BYTE*, DWORD, HMENU*, DWORD*) override { return Unexpected(); }

  HWND bar = nullptr;
  std::vector<std::string> calls;
  ULONG references = 1;

 private:
  bool ForTheBar(HWND window, DWORD object, DWORD child) const {
    return window == bar && static_cast<LONG>(object) == OBJID_CLIENT && child == CHILDID_SELF;
  }
  HRESULT Unexpected() {
    calls.push_back("unexpected");
    return E_NOTIMPL;
  }
  HRESULT answer_;
};

// The bar's value changes announced so far, counted by a hook on this thread.
struct Announcements {
  explicit Announcements(HWND watched) : bar(watched) {
    current = this;
    hook = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr, &OnEvent,
                           GetCurrentProcessId(), GetCurrentThreadId(), WINEVENT_OUTOFCONTEXT);
  }
  ~Announcements() {
    if (hook) UnhookWinEvent(hook);
    current = nullptr;
  }
  // Every event raised so far, delivered: a name change of the bar's raised
  // last marks the end of them.
  int valueChanges() {
    marked = false;
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, bar, OBJID_CLIENT, CHILDID_SELF);
    const ULONGLONG deadline = GetTickCount64() + 10'000;
    while (!marked && GetTickCount64() < deadline) {
      MSG message;
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
      if (!marked) MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    EXPECT_TRUE(marked) << "the marking event never came";
    return changes;
  }
  static void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
    if (!current || window != current->bar || object != OBJID_CLIENT || child != CHILDID_SELF) return;
    if (event == EVENT_OBJECT_VALUECHANGE) ++current->changes;
    if (event == EVENT_OBJECT_NAMECHANGE) current->marked = true;
  }

  static inline Announcements* current = nullptr;
  HWND bar;
  HWINEVENTHOOK hook = nullptr;
  int changes = 0;
  bool marked = false;
};

struct ProgressAnnotationTest : ::testing::Test {
  ProgressAnnotationTest()
      : bar(CreateWindowExW(0, L"STATIC", L"Progress", WS_POPUP, 0, 0, 100, 16, nullptr, nullptr, nullptr,
                            nullptr)) {}
  ~ProgressAnnotationTest() override { DestroyWindow(bar); }
  HWND bar;
};

TEST_F(ProgressAnnotationTest, TheBarIsAProgressBarWhoseNewFiguresAreAnnouncedOnce) {
  ASSERT_NE(bar, nullptr);
  Announcements announcements(bar);
  ASSERT_NE(announcements.hook, nullptr);
  RecordingServices services(S_OK);
  services.bar = bar;
  services.AddRef();  // the annotation's reference
  {
    ProgressAnnotation annotation(bar, UniqueCom<IAccPropServices>(&services));
    EXPECT_TRUE(annotation.annotated());
    annotation.setValue(L"");  // no figure yet: nothing to say
    annotation.setValue(L"45%");
    annotation.setValue(L"45%");  // the same figure again: said once
    annotation.setValue(L"46%");
    EXPECT_EQ(announcements.valueChanges(), 2);
    annotation.setValue(L"");  // the bar only moves now: its figure goes
    EXPECT_EQ(announcements.valueChanges(), 3);
  }
  EXPECT_EQ(services.calls, (std::vector<std::string>{"role 48", "value 45%", "value 46%", "clear value",
                                                      "clear role value"}))
      << "48 is ROLE_SYSTEM_PROGRESSBAR; the annotations are taken back at the end";
  EXPECT_EQ(services.references, 1u) << "the service was released";
}

// Wine's service, and any that refuses: the bar stays a static, and nothing
// is announced for a value no one can read.
TEST_F(ProgressAnnotationTest, AServiceThatRefusesLeavesTheBarUnannounced) {
  ASSERT_NE(bar, nullptr);
  Announcements announcements(bar);
  RecordingServices services(E_NOTIMPL);
  services.bar = bar;
  services.AddRef();
  {
    ProgressAnnotation annotation(bar, UniqueCom<IAccPropServices>(&services));
    EXPECT_FALSE(annotation.annotated());
    annotation.setValue(L"45%");
    EXPECT_EQ(announcements.valueChanges(), 0);
  }
  EXPECT_EQ(services.calls, std::vector<std::string>{"role 48"});
  ProgressAnnotation none(bar, nullptr);  // no service at all
  none.setValue(L"50%");
  EXPECT_FALSE(none.annotated());
  EXPECT_EQ(announcements.valueChanges(), 0);
}

// The real service comes from the system folder's oleacc.dll. Wine's
// refuses every annotation, so here the bar stays unannotated; on Windows
// it is annotated.
TEST_F(ProgressAnnotationTest, TheServiceIsTheSystemFoldersOleacc) {
  ASSERT_NE(bar, nullptr);
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  {
    const ProgressAnnotation annotation(bar);
    const HMODULE oleacc = GetModuleHandleW(L"oleacc.dll");
    ASSERT_NE(oleacc, nullptr) << "never loaded";
    wchar_t path[MAX_PATH] = {}, system[MAX_PATH] = {};
    GetModuleFileNameW(oleacc, path, MAX_PATH);
    GetSystemDirectoryW(system, MAX_PATH);
    EXPECT_EQ(_wcsicmp(path, (std::wstring(system) + L"\\oleacc.dll").c_str()), 0);
    std::printf("[ measured ] the system's annotation service %s the bar\n",
                annotation.annotated() ? "annotated" : "refused to annotate");
  }
  if (SUCCEEDED(com)) CoUninitialize();
}

}  // namespace
}  // namespace hoplark::platform::win32
