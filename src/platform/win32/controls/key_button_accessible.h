#pragma once

#include <cstddef>
#include <optional>

#include "platform/win32/toolkit/accessibility_library.h"
#include "platform/win32/toolkit/com_handles.h"
#include "platform/win32/toolkit/windows_api.h"

#include <oleacc.h>
#include <servprov.h>

namespace hoplark::platform::win32 {

class KeyButtonGroup;

// IID_IAccessible, spelled out: MinGW-w64's liboleacc.a also exports a code
// thunk under that name, and a program linked with it would hand the
// thunk's bytes to COM instead of the interface id.
inline constexpr IID kAccessibleInterfaceId{
    0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
inline constexpr IID kServiceProviderInterfaceId{
    0x6d5140c1, 0x7436, 0x11ce, {0x80, 0x34, 0x00, 0xaa, 0x00, 0x60, 0x09, 0xfa}};

// What screen readers see of a key-button group: the group's client area,
// with one simple child per button (child ids 1 to N in button order), each
// a radio button named after its key, checked while it is down.
//
// Why a radio button: only one key can be down, and pressing another
// releases it, so the keys are one radio group. Space cannot release the
// key that is down, which a check button would promise. The UI Automation
// bridge maps the radio button role to the SelectionItem pattern and the
// checked state to its selected state, and reads each key's place in the
// group from KeyButtonAutomation (found through IServiceProvider), so that
// Narrator reads "1, radio button, selected".
//
// The group owns one reference and cuts the object off when its window
// goes; screen readers may keep theirs, and every call then answers
// CO_E_OBJNOTCONNECTED.
class KeyButtonsAccessible final : public IAccessible, public IServiceProvider {
 public:
  // Starts with one reference, its creator's.
  explicit KeyButtonsAccessible(KeyButtonGroup& group);
  KeyButtonsAccessible(const KeyButtonsAccessible&) = delete;
  KeyButtonsAccessible& operator=(const KeyButtonsAccessible&) = delete;

  void disconnect();
  // The answer to the group window's WM_GETOBJECT for its client area.
  LRESULT resultForRequest(WPARAM wParam);

  // For KeyButtonAutomation: whether the window is still there, its number
  // of buttons (0 once it is gone), and the button a child id names.
  bool connected() const { return group_ != nullptr; }
  std::size_t buttonCount() const;
  std::optional<std::size_t> buttonOfChild(LONG childId) const;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // IServiceProvider: IID_IAccessibleEx, for UI Automation.
  HRESULT STDMETHODCALLTYPE QueryService(REFGUID service, REFIID id, void** object) override;

  // IDispatch is not supported: GetTypeInfoCount answers 0, GetTypeInfo
  // DISP_E_BADINDEX, GetIDsOfNames and Invoke E_NOTIMPL. Screen readers and
  // the UI Automation bridge call the IAccessible methods directly; only
  // late-bound (script) clients would go through Invoke, and serving them
  // would mean loading oleacc's registered type library (LoadRegTypeLib)
  // for every object, on a path no assistive technology takes.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags, DISPPARAMS* parameters,
                                   VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override;

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* helpFile, VARIANT child, long* topic) override;
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override;
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override;
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
  HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override;
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

 private:
  ~KeyButtonsAccessible();

  // Which part a VARIANT names: the group itself, a button, or nothing valid.
  struct Part {
    bool valid = false;
    std::optional<std::size_t> button;  // empty for the group itself
  };
  Part partOf(const VARIANT& child) const;

  LONG references_ = 1;
  KeyButtonGroup* group_;
  const AccessibilityLibrary& library_ = AccessibilityLibrary::Loaded();
  // The system's object for the window's client area: answers for the group
  // itself what the system knows better (parent, place, window states).
  UniqueCom<IAccessible> standard_;
};

}  // namespace hoplark::platform::win32
