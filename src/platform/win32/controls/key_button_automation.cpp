/*
 * Answers UI Automation's questions about a key's place in its group, and hands out one such
 * object per key. The group's object creates the key objects in GetObjectForChild, and
 * GetIAccessiblePair leads from either kind back to the shared accessible object and a child id.
 * The kinds differ only in whether button_ is set. Calls that need the live window ask
 * group_->connected() first, because the accessible object can outlast it.
 */
#include "platform/win32/controls/key_button_automation.h"

#include <array>
#include <new>

#include "platform/win32/controls/key_button_accessible.h"

namespace hoplark::platform::win32 {
namespace {

void SetLong(VARIANT* variant, LONG value) {
  variant->vt = VT_I4;
  variant->lVal = value;
}

}  // namespace

KeyButtonAutomation::KeyButtonAutomation(KeyButtonsAccessible& group, std::optional<std::size_t> button)
    : group_(&group), button_(button) {
  // Keeps the accessible object's memory valid for as long as this object lives, even after the
  // window is gone; the destructor gives the reference back.
  group_->AddRef();
}

KeyButtonAutomation::~KeyButtonAutomation() { group_->Release(); }

LONG KeyButtonAutomation::childId() const {
  // Button indexes count from 0 and child ids from 1, so button 4 is child 5; CHILDID_SELF, which
  // is 0, stays free for the group.
  return button_ ? static_cast<LONG>(*button_ + 1) : CHILDID_SELF;
}

// --- IUnknown ---

HRESULT KeyButtonAutomation::QueryInterface(REFIID id, void** object) {
  if (!object) return E_POINTER;
  // Both bases derive from IUnknown, so a cast must pick one. COM compares objects by their
  // IUnknown pointer, which therefore has to be the same at every call.
  if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, kAccessibleExInterfaceId)) {
    *object = static_cast<IAccessibleEx*>(this);
  } else if (IsEqualIID(id, kRawElementProviderSimpleInterfaceId)) {
    *object = static_cast<IRawElementProviderSimple*>(this);
  } else {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG KeyButtonAutomation::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&references_)); }

ULONG KeyButtonAutomation::Release() {
  const LONG remaining = InterlockedDecrement(&references_);
  if (remaining == 0) delete this;
  // Returns the local copy, since references_ is gone once the object has deleted itself.
  return static_cast<ULONG>(remaining);
}

// --- IAccessibleEx ---

HRESULT KeyButtonAutomation::GetObjectForChild(LONG id, IAccessibleEx** result) {
  if (!result) return E_POINTER;
  *result = nullptr;
  if (!group_->connected()) return kElementNotAvailable;
  // A key is a simple element: it has no children of its own.
  const auto button = group_->buttonOfChild(id);
  if (button_ || !button) return E_INVALIDARG;
  // The new object's initial reference passes to the caller, so no AddRef follows.
  auto* child = new (std::nothrow) KeyButtonAutomation(*group_, *button);
  if (!child) return E_OUTOFMEMORY;
  *result = child;
  return S_OK;
}

HRESULT KeyButtonAutomation::GetIAccessiblePair(IAccessible** accessible, LONG* id) {
  if (!accessible || !id) return E_POINTER;
  *accessible = static_cast<IAccessible*>(group_);
  (*accessible)->AddRef();
  *id = childId();
  return S_OK;
}

HRESULT KeyButtonAutomation::GetRuntimeId(SAFEARRAY** result) {
  if (!result) return E_POINTER;
  *result = nullptr;
  if (!button_) return E_NOTIMPL;
  if (!group_->connected()) return kElementNotAvailable;
  // For button 4 this gives {3, 5}.
  const std::array<LONG, 2> id{kAppendRuntimeId, childId()};
  *result = library_.longArray(id);
  return *result ? S_OK : E_OUTOFMEMORY;
}

HRESULT KeyButtonAutomation::ConvertReturnedElement(IRawElementProviderSimple*, IAccessibleEx** out) {
  if (out) *out = nullptr;
  return E_NOTIMPL;  // no property of ours returns an element
}

// --- IRawElementProviderSimple ---

HRESULT KeyButtonAutomation::get_ProviderOptions(ProviderOptions* options) {
  if (!options) return E_POINTER;
  // Called on the window's own thread, as the IAccessible is.
  *options = static_cast<ProviderOptions>(ProviderOptions_ServerSideProvider | ProviderOptions_UseComThreading);
  return S_OK;
}

HRESULT KeyButtonAutomation::GetPatternProvider(PATTERNID, IUnknown** provider) {
  if (!provider) return E_POINTER;
  *provider = nullptr;  // the bridge's patterns, made from the IAccessible, serve
  return S_OK;
}

HRESULT KeyButtonAutomation::GetPropertyValue(PROPERTYID property, VARIANT* value) {
  if (!value) return E_POINTER;
  // Set before any return below, so the caller can read or clear the VARIANT even on failure; left
  // empty, it means the property is not supplied here.
  value->vt = VT_EMPTY;
  if (!group_->connected()) return kElementNotAvailable;
  if (!button_) return S_OK;
  // Position in set counts from 1, as child ids do, so the id serves unchanged: button 0 of 48
  // reads as 1 of 48.
  if (property == kPositionInSetPropertyId) SetLong(value, childId());
  if (property == kSizeOfSetPropertyId) SetLong(value, static_cast<LONG>(group_->buttonCount()));
  return S_OK;
}

HRESULT KeyButtonAutomation::get_HostRawElementProvider(IRawElementProviderSimple** host) {
  if (!host) return E_POINTER;
  *host = nullptr;  // the bridge knows the window from the IAccessible
  return S_OK;
}

}  // namespace hoplark::platform::win32
