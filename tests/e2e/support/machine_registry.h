#pragma once

#include <windows.h>

#include <optional>
#include <string>

// Values under HKEY_LOCAL_MACHINE in the 64-bit view, where a 64-bit setup
// program writes them.
namespace hoplark::e2e {

bool MachineKeyExists(const std::wstring& key);
// A REG_SZ value; nothing when absent or of another type.
std::optional<std::wstring> MachineText(const std::wstring& key, const std::wstring& value);
// A REG_DWORD value; nothing when absent or of another type.
std::optional<DWORD> MachineNumber(const std::wstring& key, const std::wstring& value);
void DeleteMachineKey(const std::wstring& key);
void DeleteMachineValue(const std::wstring& key, const std::wstring& value);

}  // namespace hoplark::e2e
