#include "platform/win32/win32_shell.h"

#include "platform/win32/wide_text.h"

#include <shellapi.h>

namespace hoplark::platform::win32 {

long long Win32Shell::open(const ShellOpenRequest& request) {
  const std::wstring file = Widen(request.file);
  const std::wstring parameters = Widen(request.parameters);
  const std::wstring directory = Widen(request.directory);
  const HINSTANCE result = ShellExecuteW(request.ownedByHostWindow && hostWindow_ ? hostWindow_() : nullptr, L"open",
                                         file.c_str(), parameters.empty() ? nullptr : parameters.c_str(),
                                         directory.empty() ? nullptr : directory.c_str(), kShowNormal);
  return reinterpret_cast<INT_PTR>(result);
}

}  // namespace hoplark::platform::win32
