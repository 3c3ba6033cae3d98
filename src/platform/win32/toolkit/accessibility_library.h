#pragma once

#include <span>

#include "platform/win32/toolkit/system_library.h"
#include "platform/win32/toolkit/windows_api.h"

#include <oleacc.h>

namespace hoplark::platform::win32 {

// The functions of oleacc.dll and oleaut32.dll that the key buttons'
// accessible objects use. They are loaded at a screen reader's first
// request and then kept: objects handed out through LresultFromObject can
// outlive the window that made them, so the libraries are never unloaded
// while the program runs. Without a library, each answers as the call
// would fail.
class AccessibilityLibrary {
 public:
  static const AccessibilityLibrary& Loaded();

  HRESULT createStdAccessibleObject(HWND window, LONG objectId, REFIID id, void** object) const;
  LRESULT lresultFromObject(REFIID id, WPARAM wParam, IUnknown* object) const;
  BSTR sysAllocStringLen(const wchar_t* text, UINT length) const;
  // A new one-dimensional array of VT_I4 holding `values`; null when it
  // cannot be made.
  SAFEARRAY* longArray(std::span<const LONG> values) const;

 private:
  AccessibilityLibrary();

  SystemLibrary oleacc_{L"oleacc.dll", SystemLibrary::Lifetime::UntilTheProcessEnds};
  SystemLibrary oleaut32_{L"oleaut32.dll", SystemLibrary::Lifetime::UntilTheProcessEnds};
  decltype(&::CreateStdAccessibleObject) createStdAccessibleObject_;
  decltype(&::LresultFromObject) lresultFromObject_;
  decltype(&::SysAllocStringLen) sysAllocStringLen_;
  decltype(&::SafeArrayCreateVector) safeArrayCreateVector_;
  decltype(&::SafeArrayPutElement) safeArrayPutElement_;
  decltype(&::SafeArrayDestroy) safeArrayDestroy_;
};

}  // namespace hoplark::platform::win32
