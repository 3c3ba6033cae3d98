#include "common_app_data.h"

#include <windows.h>

namespace hoplark::faults {
namespace {

constexpr const wchar_t* kShellFolders = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
constexpr const wchar_t* kValue = L"Common AppData";

std::optional<std::wstring> ReadValue() {
  wchar_t value[1024] = {};
  DWORD size = sizeof value;
  if (RegGetValueW(HKEY_LOCAL_MACHINE, kShellFolders, kValue, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND,
                   nullptr, value, &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return std::wstring(value);
}

bool WriteValue(const std::wstring& value) {
  return RegSetKeyValueW(HKEY_LOCAL_MACHINE, kShellFolders, kValue, REG_EXPAND_SZ, value.c_str(),
                         static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

}  // namespace

CommonAppDataMoved::CommonAppDataMoved(const std::filesystem::path& folder) : before_(ReadValue()) {
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  moved_ = WriteValue(folder.wstring());
}

CommonAppDataMoved::~CommonAppDataMoved() {
  if (!moved_) return;
  if (before_) {
    WriteValue(*before_);
  } else {
    RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kShellFolders, kValue);
  }
}

}  // namespace hoplark::faults
