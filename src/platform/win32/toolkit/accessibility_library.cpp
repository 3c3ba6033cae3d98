#include "platform/win32/toolkit/accessibility_library.h"

namespace hoplark::platform::win32 {

const AccessibilityLibrary& AccessibilityLibrary::Loaded() {
  static const AccessibilityLibrary library;
  return library;
}

AccessibilityLibrary::AccessibilityLibrary()
    : createStdAccessibleObject_(
          oleacc_.function<decltype(&::CreateStdAccessibleObject)>("CreateStdAccessibleObject")),
      lresultFromObject_(oleacc_.function<decltype(&::LresultFromObject)>("LresultFromObject")),
      sysAllocStringLen_(oleaut32_.function<decltype(&::SysAllocStringLen)>("SysAllocStringLen")) {}

HRESULT AccessibilityLibrary::createStdAccessibleObject(HWND window, LONG objectId, REFIID id,
                                                        void** object) const {
  if (!createStdAccessibleObject_) return E_NOTIMPL;
  return createStdAccessibleObject_(window, objectId, id, object);
}

LRESULT AccessibilityLibrary::lresultFromObject(REFIID id, WPARAM wParam, IUnknown* object) const {
  // A negative result is an error code; zero is an answer of nothing.
  if (!lresultFromObject_) return 0;
  return lresultFromObject_(id, wParam, object);
}

BSTR AccessibilityLibrary::sysAllocStringLen(const wchar_t* text, UINT length) const {
  return sysAllocStringLen_ ? sysAllocStringLen_(text, length) : nullptr;
}

}  // namespace hoplark::platform::win32
