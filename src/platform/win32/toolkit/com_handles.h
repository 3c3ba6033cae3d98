#pragma once

#include <memory>

#include "platform/win32/toolkit/windows_api.h"

#include <unknwn.h>

namespace hoplark::platform::win32 {

// An owned COM reference: released when the owner goes.
// Takes the object's own type: an object that implements several interfaces
// has several IUnknown bases, and its Release is the one to call.
struct ComReleaser {
  template <class Object>
  void operator()(Object* object) const {
    if (object) object->Release();
  }
};
template <class Interface>
using UniqueCom = std::unique_ptr<Interface, ComReleaser>;

}  // namespace hoplark::platform::win32
