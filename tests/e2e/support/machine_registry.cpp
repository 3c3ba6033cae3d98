#include "support/machine_registry.h"

#include <memory>
#include <type_traits>

namespace hoplark::e2e {
namespace {

struct KeyCloser {
  void operator()(HKEY key) const { RegCloseKey(key); }
};
using UniqueKey = std::unique_ptr<std::remove_pointer_t<HKEY>, KeyCloser>;

UniqueKey OpenMachineKey(const std::wstring& key, REGSAM access) {
  HKEY opened = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, access | KEY_WOW64_64KEY, &opened) != ERROR_SUCCESS) {
    return nullptr;
  }
  return UniqueKey(opened);
}

}  // namespace

bool MachineKeyExists(const std::wstring& key) { return OpenMachineKey(key, KEY_READ) != nullptr; }

std::optional<std::wstring> MachineText(const std::wstring& key, const std::wstring& value) {
  const UniqueKey opened = OpenMachineKey(key, KEY_READ);
  if (!opened) return std::nullopt;
  DWORD type = 0;
  DWORD bytes = 0;
  if (RegQueryValueExW(opened.get(), value.c_str(), nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS ||
      type != REG_SZ) {
    return std::nullopt;
  }
  std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
  if (RegQueryValueExW(opened.get(), value.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text.data()),
                       &bytes) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  text.resize(bytes / sizeof(wchar_t));
  while (!text.empty() && text.back() == L'\0') text.pop_back();
  return text;
}

std::optional<DWORD> MachineNumber(const std::wstring& key, const std::wstring& value) {
  const UniqueKey opened = OpenMachineKey(key, KEY_READ);
  if (!opened) return std::nullopt;
  DWORD type = 0;
  DWORD number = 0;
  DWORD bytes = sizeof number;
  if (RegQueryValueExW(opened.get(), value.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&number), &bytes) !=
          ERROR_SUCCESS ||
      type != REG_DWORD) {
    return std::nullopt;
  }
  return number;
}

void DeleteMachineKey(const std::wstring& key) {
  RegDeleteKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), KEY_WOW64_64KEY, 0);
}

void DeleteMachineValue(const std::wstring& key, const std::wstring& value) {
  if (const UniqueKey opened = OpenMachineKey(key, KEY_SET_VALUE)) RegDeleteValueW(opened.get(), value.c_str());
}

}  // namespace hoplark::e2e
