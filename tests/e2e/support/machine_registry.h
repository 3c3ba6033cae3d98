#pragma once

#include "support/registry_values.h"

// Values under HKEY_LOCAL_MACHINE in the 64-bit view, where a 64-bit setup
// program writes them.
namespace hoplark::e2e {

inline bool MachineKeyExists(const std::wstring& key) { return RegistryKeyExists(HKEY_LOCAL_MACHINE, key); }
inline std::optional<std::wstring> MachineText(const std::wstring& key, const std::wstring& value) {
  return RegistryText(HKEY_LOCAL_MACHINE, key, value);
}
inline std::optional<DWORD> MachineNumber(const std::wstring& key, const std::wstring& value) {
  return RegistryNumber(HKEY_LOCAL_MACHINE, key, value);
}
inline void DeleteMachineKey(const std::wstring& key) { DeleteRegistryKey(HKEY_LOCAL_MACHINE, key); }
inline void DeleteMachineValue(const std::wstring& key, const std::wstring& value) {
  DeleteRegistryValue(HKEY_LOCAL_MACHINE, key, value);
}

}  // namespace hoplark::e2e
