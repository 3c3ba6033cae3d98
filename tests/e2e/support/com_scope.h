#pragma once

#include <objbase.h>

namespace hoplark::e2e {

// COM on this thread for the life of the object, in a single-threaded
// apartment, as the shell's and accessibility's objects expect.
class ComScope {
 public:
  ComScope() : initialized_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  ~ComScope() {
    if (initialized_) CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;

 private:
  bool initialized_;
};

}  // namespace hoplark::e2e
