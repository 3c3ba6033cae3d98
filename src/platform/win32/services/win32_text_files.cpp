#include "platform/win32/services/win32_text_files.h"

#include "platform/win32/toolkit/handles.h"
#include "platform/win32/toolkit/held_folder.h"
#include "platform/win32/toolkit/wide_text.h"

namespace hoplark::platform::win32 {

bool Win32TextFiles::writeText(std::string_view path, std::string_view text) {
  if (place_ == Place::HeldFolder) {
    return RewriteFileInHeldFolder(Widen(path), [&](std::string& content) {
      content.assign(text);
      return true;
    });
  }
  UniqueHandle file(CreateFileW(Widen(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  if (!WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) ||
      written != text.size()) {
    return false;
  }
  // A failed close can lose what was written: it counts as a failed write.
  return CloseHandle(file.release()) != FALSE;
}

}  // namespace hoplark::platform::win32
