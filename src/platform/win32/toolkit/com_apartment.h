#pragma once

#include "platform/win32/toolkit/windows_api.h"

#include <objbase.h>

namespace hoplark::platform::win32 {

// COM on the calling thread for the life of this object, in a single-threaded
// apartment, as the shell's objects expect (the shell's open, the desktop
// shell's hand-over). Uninitialised only when this object initialised it.
class ComApartment {
 public:
  ComApartment() : initialized_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}
  ~ComApartment() {
    if (initialized_) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  bool initialized_;
};

}  // namespace hoplark::platform::win32
