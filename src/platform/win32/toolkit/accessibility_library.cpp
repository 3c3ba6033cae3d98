#include "platform/win32/toolkit/accessibility_library.h"

#include <cstddef>

namespace hoplark::platform::win32 {

const AccessibilityLibrary& AccessibilityLibrary::Loaded() {
  static const AccessibilityLibrary library;
  return library;
}

AccessibilityLibrary::AccessibilityLibrary()
    : createStdAccessibleObject_(
          oleacc_.function<decltype(&::CreateStdAccessibleObject)>("CreateStdAccessibleObject")),
      lresultFromObject_(oleacc_.function<decltype(&::LresultFromObject)>("LresultFromObject")),
      sysAllocStringLen_(oleaut32_.function<decltype(&::SysAllocStringLen)>("SysAllocStringLen")),
      safeArrayCreateVector_(oleaut32_.function<decltype(&::SafeArrayCreateVector)>("SafeArrayCreateVector")),
      safeArrayPutElement_(oleaut32_.function<decltype(&::SafeArrayPutElement)>("SafeArrayPutElement")),
      safeArrayDestroy_(oleaut32_.function<decltype(&::SafeArrayDestroy)>("SafeArrayDestroy")) {}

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

SAFEARRAY* AccessibilityLibrary::longArray(std::span<const LONG> values) const {
  if (!safeArrayCreateVector_ || !safeArrayPutElement_ || !safeArrayDestroy_) return nullptr;
  SAFEARRAY* array = safeArrayCreateVector_(VT_I4, 0, static_cast<ULONG>(values.size()));
  if (!array) return nullptr;
  for (LONG index = 0; index < static_cast<LONG>(values.size()); ++index) {
    LONG value = values[static_cast<std::size_t>(index)];
    if (FAILED(safeArrayPutElement_(array, &index, &value))) {
      safeArrayDestroy_(array);
      return nullptr;
    }
  }
  return array;
}

}  // namespace hoplark::platform::win32
