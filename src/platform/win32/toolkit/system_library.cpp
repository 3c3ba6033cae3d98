#include "platform/win32/toolkit/system_library.h"

namespace hoplark::platform::win32 {

SystemLibrary::SystemLibrary(const wchar_t* fileName, Lifetime lifetime)
    : module_(LoadLibraryExW(fileName, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
  if (module_ && lifetime == Lifetime::UntilTheProcessEnds) {
    // Pinned by this very module's address, not its name. Should pinning
    // fail, this object's reference is simply never released.
    HMODULE pinned = nullptr;
    pinned_ = GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                                 reinterpret_cast<LPCWSTR>(module_), &pinned) != FALSE;
    release_ = false;
  }
}

SystemLibrary::~SystemLibrary() {
  if (module_ && release_) FreeLibrary(module_);
}

void* SystemLibrary::address(const char* name) const {
  return module_ ? reinterpret_cast<void*>(GetProcAddress(module_, name)) : nullptr;
}

}  // namespace hoplark::platform::win32
