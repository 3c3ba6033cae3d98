#include "platform/win32/win32_text_files.h"

#include "platform/win32/handles.h"
#include "platform/win32/wide_text.h"

namespace hoplark::platform::win32 {

bool Win32TextFiles::writeText(std::string_view path, std::string_view text) {
  HANDLE opened = CreateFileW(Widen(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (opened == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool wrote = WriteFile(opened, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
                     written == text.size();
  // Closed by hand: a failed close counts as a failed write.
  const bool closed = CloseHandle(opened) != FALSE;
  return wrote && closed;
}

}  // namespace hoplark::platform::win32
