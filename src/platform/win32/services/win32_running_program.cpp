#include "platform/win32/services/win32_running_program.h"

#include <vector>

#include "platform/win32/toolkit/system_library.h"
#include "platform/win32/toolkit/wide_text.h"
#include "platform/win32/toolkit/windows_api.h"

namespace hoplark::platform::win32 {

std::wstring ProgramFilePath() {
  for (DWORD size = MAX_PATH;; size *= 2) {
    std::wstring path(size, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), size);
    if (length == 0) return {};
    if (length < size) return path.substr(0, length);
  }
}

std::string Win32RunningProgram::folder() {
  const std::wstring path = ProgramFilePath();
  std::wstring folder = path.substr(0, path.find_last_of(L'\\') + 1);
  // Keep the backslash only for a drive's root ("C:\").
  if (folder.size() > 1 && folder.back() == L'\\' && folder[folder.size() - 2] != L':') folder.pop_back();
  return Narrow(folder);
}

VersionNumbers Win32RunningProgram::version() {
  // version.dll is no KnownDLL: imported, it would be loaded from the
  // program's folder first, before any code of ours runs.
  const SystemLibrary library(L"version.dll");
  const auto sizeOf = library.function<decltype(&GetFileVersionInfoSizeW)>("GetFileVersionInfoSizeW");
  const auto read = library.function<decltype(&GetFileVersionInfoW)>("GetFileVersionInfoW");
  const auto query = library.function<decltype(&VerQueryValueW)>("VerQueryValueW");
  if (!sizeOf || !read || !query) return {};
  const std::wstring path = ProgramFilePath();
  DWORD ignored = 0;
  const DWORD size = sizeOf(path.c_str(), &ignored);
  if (size == 0) return {};
  std::vector<char> block(size);
  if (!read(path.c_str(), 0, size, block.data())) return {};
  VS_FIXEDFILEINFO* info = nullptr;
  UINT infoSize = 0;
  if (!query(block.data(), L"\\", reinterpret_cast<void**>(&info), &infoSize) || !info) return {};
  // The revision is the file version's fourth number.
  return {HIWORD(info->dwFileVersionMS), LOWORD(info->dwFileVersionMS), LOWORD(info->dwFileVersionLS)};
}

}  // namespace hoplark::platform::win32
