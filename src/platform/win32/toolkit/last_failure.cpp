#include "platform/win32/toolkit/last_failure.h"

#include <memory>

#include "platform/win32/toolkit/handles.h"
#include "platform/win32/toolkit/wide_text.h"
#include "platform/win32/toolkit/windows_api.h"

namespace hoplark::platform::win32 {

Failure LastFailure() {
  const DWORD number = GetLastError();
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, number, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  const std::unique_ptr<wchar_t, LocalFreer> owned(buffer);
  std::wstring_view text(buffer, length);
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ')) {
    text.remove_suffix(1);
  }
  return Failure{number, Narrow(text)};
}

}  // namespace hoplark::platform::win32
