#include "platform/win32/system_library.h"

namespace hoplark::platform::win32 {

SystemLibrary::SystemLibrary(const wchar_t* fileName, Lifetime lifetime)
    : module_(LoadLibraryExW(fileName, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
  if (module_ && lifetime == Lifetime::UntilTheProcessEnds) {
    HMODULE pinned = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN, fileName, &pinned);
  }
}

SystemLibrary::~SystemLibrary() {
  if (module_) FreeLibrary(module_);
}

void* SystemLibrary::address(const char* name) const {
  return module_ ? reinterpret_cast<void*>(GetProcAddress(module_, name)) : nullptr;
}

}  // namespace hoplark::platform::win32
