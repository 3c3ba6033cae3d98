#pragma once

#include <memory>

#include "platform/win32/toolkit/windows_api.h"

#include <unknwn.h>

namespace hoplark::platform::win32 {

// An owned COM reference: released when the owner goes.
struct ComReleaser {
  void operator()(IUnknown* object) const {
    if (object) object->Release();
  }
};
template <class Interface>
using UniqueCom = std::unique_ptr<Interface, ComReleaser>;

}  // namespace hoplark::platform::win32
