#pragma once

#include "platform/single_instance.h"
#include "platform/win32/handles.h"

namespace hoplark::platform::win32 {

// A named mutex in the session's namespace, held for the life of the process.
class Win32SingleInstance final : public SingleInstance {
 public:
  bool anotherInstanceRunning() override {
    mutex_.reset(CreateMutexW(nullptr, FALSE, L"Local\\Hoplark.SingleInstance"));
    return mutex_ && GetLastError() == ERROR_ALREADY_EXISTS;
  }

 private:
  UniqueHandle mutex_;
};

}  // namespace hoplark::platform::win32
