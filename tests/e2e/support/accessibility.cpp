#include "support/accessibility.h"

#include <oleacc.h>

#include "platform/win32/toolkit/com_apartment.h"

namespace hoplark::e2e {
namespace {

// IID_IAccessible, spelled out: MinGW-w64's liboleacc.a exports a code thunk
// under that name.
constexpr IID kAccessibleInterfaceId{0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

VARIANT ChildId(long id) {
  VARIANT child;
  VariantInit(&child);
  child.vt = VT_I4;
  child.lVal = id;
  return child;
}

std::wstring NameOf(IAccessible& object, const VARIANT& child) {
  BSTR name = nullptr;
  if (FAILED(object.get_accName(child, &name)) || !name) return {};
  std::wstring text(name, SysStringLen(name));
  SysFreeString(name);
  return text;
}

long LongOf(HRESULT result, const VARIANT& value) {
  return SUCCEEDED(result) && value.vt == VT_I4 ? value.lVal : -1;
}

}  // namespace

std::optional<std::vector<AccessibleChild>> AccessibleChildrenOf(HWND window) {
  const platform::win32::ComApartment com;
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), kAccessibleInterfaceId,
                                        reinterpret_cast<void**>(&object))) ||
      !object) {
    return std::nullopt;
  }
  std::vector<AccessibleChild> children;
  long count = 0;
  if (SUCCEEDED(object->get_accChildCount(&count))) {
    for (long id = 1; id <= count; ++id) {
      const VARIANT child = ChildId(id);
      VARIANT role;
      VariantInit(&role);
      VARIANT state;
      VariantInit(&state);
      const long roleValue = LongOf(object->get_accRole(child, &role), role);
      const long stateValue = LongOf(object->get_accState(child, &state), state);
      long left = 0, top = 0, width = 0, height = 0;
      object->accLocation(&left, &top, &width, &height, child);
      children.push_back({NameOf(*object, child), roleValue, stateValue >= 0 && (stateValue & STATE_SYSTEM_CHECKED),
                          RECT{left, top, left + width, top + height}});
    }
  }
  object->Release();
  return children;
}

}  // namespace hoplark::e2e
