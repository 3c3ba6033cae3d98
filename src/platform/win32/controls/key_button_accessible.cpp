#include "platform/win32/controls/key_button_accessible.h"

#include <new>
#include <string_view>

#include "platform/win32/controls/key_button_automation.h"
#include "platform/win32/controls/key_button_group.h"
#include "platform/win32/controls/key_button_navigation.h"

namespace hoplark::platform::win32 {
namespace {

// A radio button's default action, as the system's own radio buttons name it.
constexpr std::wstring_view kCheckAction = L"Check";

LONG ChildIdOf(std::size_t index) { return static_cast<LONG>(index + 1); }

void SetChildId(VARIANT* variant, LONG childId) {
  variant->vt = VT_I4;
  variant->lVal = childId;
}

// VariantInit's one step, without loading oleaut32.dll for it.
void InitVariant(VARIANT* variant) { variant->vt = VT_EMPTY; }

HRESULT ReturnText(const AccessibilityLibrary& library, std::wstring_view text, BSTR* result) {
  *result = library.sysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *result ? S_OK : E_OUTOFMEMORY;
}

// The answer for a property that a key button does not have.
HRESULT NoText(BSTR* result) {
  *result = nullptr;
  return S_FALSE;
}

HRESULT NothingThere(VARIANT* result) {
  result->vt = VT_EMPTY;
  return S_FALSE;
}

std::optional<KeyDirection> KeyDirectionOf(long navigation) {
  switch (navigation) {
    case NAVDIR_LEFT:
      return KeyDirection::Left;
    case NAVDIR_RIGHT:
      return KeyDirection::Right;
    case NAVDIR_UP:
      return KeyDirection::Up;
    case NAVDIR_DOWN:
      return KeyDirection::Down;
    default:
      return std::nullopt;
  }
}

}  // namespace

KeyButtonsAccessible::KeyButtonsAccessible(KeyButtonGroup& group) : group_(&group) {
  IAccessible* standard = nullptr;
  if (SUCCEEDED(library_.createStdAccessibleObject(group.handle(), OBJID_CLIENT, kAccessibleInterfaceId,
                                          reinterpret_cast<void**>(&standard)))) {
    standard_.reset(standard);
  }
}

KeyButtonsAccessible::~KeyButtonsAccessible() = default;

LRESULT KeyButtonsAccessible::resultForRequest(WPARAM wParam) {
  return library_.lresultFromObject(kAccessibleInterfaceId, wParam, static_cast<IAccessible*>(this));
}

void KeyButtonsAccessible::disconnect() {
  group_ = nullptr;
  standard_.reset();
}

std::size_t KeyButtonsAccessible::buttonCount() const { return group_ ? group_->buttonCount() : 0; }

std::optional<std::size_t> KeyButtonsAccessible::buttonOfChild(LONG childId) const {
  if (!group_ || childId < 1 || static_cast<std::size_t>(childId) > group_->buttonCount()) return std::nullopt;
  return static_cast<std::size_t>(childId - 1);
}

KeyButtonsAccessible::Part KeyButtonsAccessible::partOf(const VARIANT& child) const {
  if (child.vt != VT_I4) return {};
  if (child.lVal == CHILDID_SELF) return {true, std::nullopt};
  if (child.lVal < 1 || static_cast<std::size_t>(child.lVal) > group_->buttonCount()) return {};
  return {true, static_cast<std::size_t>(child.lVal - 1)};
}

// --- IUnknown ---

HRESULT KeyButtonsAccessible::QueryInterface(REFIID id, void** object) {
  if (!object) return E_POINTER;
  if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDispatch) || IsEqualIID(id, kAccessibleInterfaceId)) {
    *object = static_cast<IAccessible*>(this);
  } else if (IsEqualIID(id, kServiceProviderInterfaceId)) {
    *object = static_cast<IServiceProvider*>(this);
  } else {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG KeyButtonsAccessible::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&references_)); }

ULONG KeyButtonsAccessible::Release() {
  const LONG remaining = InterlockedDecrement(&references_);
  if (remaining == 0) delete this;
  return static_cast<ULONG>(remaining);
}

// --- IServiceProvider ---

HRESULT KeyButtonsAccessible::QueryService(REFGUID service, REFIID id, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!IsEqualGUID(service, kAccessibleExInterfaceId)) return E_NOINTERFACE;
  if (!group_) return CO_E_OBJNOTCONNECTED;
  auto* automation = new (std::nothrow) KeyButtonAutomation(*this, std::nullopt);
  if (!automation) return E_OUTOFMEMORY;
  const HRESULT result = automation->QueryInterface(id, object);
  automation->Release();
  return result;
}

// --- IDispatch ---

HRESULT KeyButtonsAccessible::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT KeyButtonsAccessible::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info) *info = nullptr;
  return DISP_E_BADINDEX;
}

HRESULT KeyButtonsAccessible::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }

HRESULT KeyButtonsAccessible::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
  return E_NOTIMPL;
}

// --- IAccessible: the tree ---

HRESULT KeyButtonsAccessible::get_accParent(IDispatch** parent) {
  if (!parent) return E_POINTER;
  *parent = nullptr;
  if (!group_) return CO_E_OBJNOTCONNECTED;
  return standard_ ? standard_->get_accParent(parent) : S_FALSE;
}

HRESULT KeyButtonsAccessible::get_accChildCount(long* count) {
  if (!count) return E_POINTER;
  *count = 0;
  if (!group_) return CO_E_OBJNOTCONNECTED;
  *count = static_cast<long>(group_->buttonCount());
  return S_OK;
}

HRESULT KeyButtonsAccessible::get_accChild(VARIANT child, IDispatch** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!group_) return CO_E_OBJNOTCONNECTED;
  // The buttons are simple elements, answered through their child ids.
  const Part part = partOf(child);
  return part.valid && part.button ? S_FALSE : E_INVALIDARG;
}

// --- IAccessible: properties ---

HRESULT KeyButtonsAccessible::get_accName(VARIANT child, BSTR* name) {
  if (!name) return E_POINTER;
  *name = nullptr;
  if (!group_) return CO_E_OBJNOTCONNECTED;
  const Part part = partOf(child);
  if (!part.valid) return E_INVALIDARG;
  if (part.button) return ReturnText(library_, group_->buttonName(*part.button), name);
  if (!group_->accessibleName().empty()) return ReturnText(library_, group_->accessibleName(), name);
  return standard_ ? standard_->get_accName(child, name) : S_FALSE;
}

HRESULT KeyButtonsAccessible::get_accValue(VARIANT child, BSTR* value) {
  if (!value) return E_POINTER;
  *value = nullptr;
  if (!group_) return CO_E_OBJNOTCONNECTED;
  const Part part = partOf(child);
  if (!part.valid) return E_INVALIDARG;
  if (part.button || !standard_) return NoText(value);
  return standard_->get_accValue(child, value);
}

HRESULT KeyButtonsAccessible::get_accDescription(VARIANT child, BSTR* description) {
  if (!description) return E_POINTER;
  *description = nullptr;
  if (!group_) return CO_E_OBJNOTCONNECTED;
  const Part part = partOf(child);
  if (!part.valid) return E_INVALIDARG;
  if (part.button || !standard_) return NoText(description);
  return standard_->get_accDescription(child, description);
}

HRESULT KeyButtonsAccessible::get_accRole(VARIANT child, VARIANT* role) {
  if (!role) return E_POINTER;
  InitVariant(role);
  if (!group_) return CO_E_OBJNOTCONNECTED;
  const Part part = partOf(child);
  if (!part.valid) return E_INVALIDARG;
  SetChildId(role, part.button ? ROLE_SYSTEM_RADIOBUTTON : ROLE_SYSTEM_GROUPING);
  return S_OK;
}

HRESULT KeyButtonsAccessible::get_accState(VARIANT child, VARIANT* state) {
  if (!state) return E_POINTER;
  InitVariant(state);
  if (!group_) return CO_E_OBJNOTCONNECTED;
  const Part part = partOf(child);
  if (!part.valid) return E_INVALIDARG;
  if (!part.button && standard_) return standard_->get_accState(child, state);

  const HWND window = group_->handle();
  LONG flags = STATE_SYSTEM_FOCUSABLE;
  if (!IsWindowVisible(window)) flags |= STATE_SYSTEM_INVISIBLE;
  if (!IsWindowEnabled(window)) flags |= STATE_SYSTEM_UNAVAILABLE;
  if (part.button) {
    if (group_->downButton() == *part.button) flags |= STATE_SYSTEM_CHECKED;
    if (group_->hasKeyboardFocus() && group_->focusedButton() == *part.button) flags |= STATE_SYSTEM_FOCUSED;
  } else if (group_->hasKeyboardFocus()) {
    flags |= STATE_SYSTEM_FOCUSED;
  }
  SetChildId(state, flags);
  return S_OK;
}

HRESULT KeyButtonsAccessible::get_accHelp(VARIANT child, BSTR* help) {
  if (!help) return E_POINTER;
  *help = nullptr;
  if (!group_) return CO_E_OBJNOTCONNECTED;
  const Part part = partOf(child);
  if (!part.valid) return E_INVALIDARG;
  if (part.button || !standard_) return NoText(help);
  return standard_->get_accHelp(child, help);
}

HRESULT KeyButtonsAccessible::get_accHelpTopic(BSTR* helpFile, VARIANT child, long* topic) {
  if (!helpFile || !topic) return E_POINTER;
  *helpFile = nullptr;
  *topic = 0;
  if (!group_) return CO_E_OBJNOTCONNECTED;
  const Part part = partOf(child);
  if (!part.valid) return E_INVALIDARG;
  if (part.button || !standard_) return S_FALSE;
  return standard_->get_accHelpTopic(helpFile, child, topic);
}

HRESULT KeyButtonsAccessible::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
  if (!shortcut) return E_POINTER;
  *shortcut = nullptr;
  if (!group_) return CO_E_OBJNOTCONNECTED;
  const Part part = partOf(child);
  if (!part.valid) return E_INVALIDARG;
  if (part.button || !standard_) return NoText(shortcut);
  return standard_->get_accKeyboardShortcut(child, shortcut);
}

HRESULT KeyButtonsAccessible::get_accFocus(VARIANT* child) {
  if (!child) return E_POINTER;
  InitVariant(child);
  if (!group_) return CO_E_OBJNOTCONNECTED;
  // While the group has the keyboard focus, one of its buttons has it.
  if (group_->hasKeyboardFocus()) SetChildId(child, ChildIdOf(group_->focusedButton()));
  return S_OK;
}

HRESULT KeyButtonsAccessible::get_accSelection(VARIANT* children) {
  if (!children) return E_POINTER;
  InitVariant(children);
  if (!group_) return CO_E_OBJNOTCONNECTED;
  return DISP_E_MEMBERNOTFOUND;  // keys are pressed, not selected
}

HRESULT KeyButtonsAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
  if (!action) return E_POINTER;
  *action = nullptr;
  if (!group_) return CO_E_OBJNOTCONNECTED;
  const Part part = partOf(child);
  if (!part.valid) return E_INVALIDARG;
  if (part.button) return ReturnText(library_, kCheckAction, action);
  return standard_ ? standard_->get_accDefaultAction(child, action) : NoText(action);
}

// --- IAccessible: place and movement ---

HRESULT KeyButtonsAccessible::accLocation(long* left, long* top, long* width, long* height, VARIANT child) {
  if (!left || !top || !width || !height) return E_POINTER;
  *left = *top = *width = *height = 0;
  if (!group_) return CO_E_OBJNOTCONNECTED;
  const Part part = partOf(child);
  if (!part.valid) return E_INVALIDARG;
  if (!part.button && standard_) return standard_->accLocation(left, top, width, height, child);

  RECT r{};
  if (part.button) {
    r = group_->buttonBounds()[*part.button];
  } else {
    GetClientRect(group_->handle(), &r);
  }
  MapWindowPoints(group_->handle(), nullptr, reinterpret_cast<POINT*>(&r), 2);
  *left = r.left;
  *top = r.top;
  *width = r.right - r.left;
  *height = r.bottom - r.top;
  return S_OK;
}

HRESULT KeyButtonsAccessible::accNavigate(long direction, VARIANT start, VARIANT* end) {
  if (!end) return E_POINTER;
  InitVariant(end);
  if (!group_) return CO_E_OBJNOTCONNECTED;
  const Part part = partOf(start);
  if (!part.valid) return E_INVALIDARG;
  const std::size_t count = group_->buttonCount();

  if (!part.button) {
    if (direction == NAVDIR_FIRSTCHILD) {
      SetChildId(end, ChildIdOf(0));
      return S_OK;
    }
    if (direction == NAVDIR_LASTCHILD) {
      SetChildId(end, ChildIdOf(count - 1));
      return S_OK;
    }
    // The group's own neighbours are the windows beside it.
    return standard_ ? standard_->accNavigate(direction, start, end) : NothingThere(end);
  }

  const std::size_t from = *part.button;
  std::optional<std::size_t> to;
  if (direction == NAVDIR_NEXT) {
    if (from + 1 < count) to = from + 1;
  } else if (direction == NAVDIR_PREVIOUS) {
    if (from > 0) to = from - 1;
  } else if (const auto keyDirection = KeyDirectionOf(direction)) {
    to = NeighbourButton(group_->buttonBounds(), from, *keyDirection);
  } else {
    return E_INVALIDARG;  // a key button has no children
  }
  if (!to) return NothingThere(end);
  SetChildId(end, ChildIdOf(*to));
  return S_OK;
}

HRESULT KeyButtonsAccessible::accHitTest(long left, long top, VARIANT* child) {
  if (!child) return E_POINTER;
  InitVariant(child);
  if (!group_) return CO_E_OBJNOTCONNECTED;
  POINT point{left, top};
  ScreenToClient(group_->handle(), &point);
  RECT client{};
  GetClientRect(group_->handle(), &client);
  if (!PtInRect(&client, point)) return NothingThere(child);
  const auto button = ButtonAt(group_->buttonBounds(), point);
  SetChildId(child, button ? ChildIdOf(*button) : CHILDID_SELF);
  return S_OK;
}

// --- IAccessible: actions ---

HRESULT KeyButtonsAccessible::accSelect(long flags, VARIANT child) {
  if (!group_) return CO_E_OBJNOTCONNECTED;
  const Part part = partOf(child);
  if (!part.valid) return E_INVALIDARG;
  if (!part.button) return standard_ ? standard_->accSelect(flags, child) : DISP_E_MEMBERNOTFOUND;
  // Focus is all a key button can take; it cannot be selected.
  if (flags != SELFLAG_TAKEFOCUS) return E_INVALIDARG;
  group_->takeFocus(*part.button);
  return S_OK;
}

HRESULT KeyButtonsAccessible::accDoDefaultAction(VARIANT child) {
  if (!group_) return CO_E_OBJNOTCONNECTED;
  const Part part = partOf(child);
  if (!part.valid) return E_INVALIDARG;
  if (!part.button) return standard_ ? standard_->accDoDefaultAction(child) : DISP_E_MEMBERNOTFOUND;
  // The owner hears of it at once; the group may be gone afterwards.
  group_->setDown(*part.button);
  return S_OK;
}

HRESULT KeyButtonsAccessible::put_accName(VARIANT, BSTR) { return E_NOTIMPL; }

HRESULT KeyButtonsAccessible::put_accValue(VARIANT, BSTR) { return E_NOTIMPL; }

}  // namespace hoplark::platform::win32
