#pragma once

#include "platform/win32/toolkit/windows_api.h"

namespace hoplark::platform::win32 {

// A DLL of Windows' own, loaded from the system folder by the feature that
// needs it, when it needs it, and released with this object. Libraries that
// only a rarely used feature needs (accessibility, sounds, themes) are not
// imported, so that they are not loaded at start-up and do not cost memory
// while the program waits in the tray.
class SystemLibrary {
 public:
  enum class Lifetime {
    WhileThisObjectLives,
    // Never unloaded once loaded, not even by this object's destructor at
    // the program's end: for libraries whose objects or threads may outlive
    // the caller.
    UntilTheProcessEnds,
  };

  explicit SystemLibrary(const wchar_t* fileName, Lifetime lifetime = Lifetime::WhileThisObjectLives);
  ~SystemLibrary();
  SystemLibrary(const SystemLibrary&) = delete;
  SystemLibrary& operator=(const SystemLibrary&) = delete;

  bool loaded() const { return module_ != nullptr; }
  bool pinned() const { return pinned_; }

  // The exported function `name` as a pointer of the function's type (as
  // `decltype(&Function)` names it); null when the library or the function
  // is missing.
  template <typename FunctionPointer>
  FunctionPointer function(const char* name) const {
    return reinterpret_cast<FunctionPointer>(address(name));
  }

 private:
  void* address(const char* name) const;

  HMODULE module_;
  bool release_ = true;
  bool pinned_ = false;
};

}  // namespace hoplark::platform::win32
