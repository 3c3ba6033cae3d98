#pragma once

#include "hoplark_shared_names.h"
#include "platform/single_instance.h"
#include "platform/win32/toolkit/handles.h"

namespace hoplark::platform::win32 {

// A named mutex in the session's namespace, held for the life of the process.
class Win32SingleInstance final : public SingleInstance {
 public:
  InstanceClaim claim() override {
    mutex_.reset(CreateMutexW(nullptr, FALSE, shared::kSingleInstanceMutexW));
    const DWORD error = GetLastError();
    if (mutex_) return error == ERROR_ALREADY_EXISTS ? InstanceClaim::AlreadyClaimed : InstanceClaim::First;
    // An elevated instance's mutex denies a normal process even the open.
    return error == ERROR_ACCESS_DENIED ? InstanceClaim::AccessDenied : InstanceClaim::Failed;
  }

 private:
  UniqueHandle mutex_;
};

}  // namespace hoplark::platform::win32
