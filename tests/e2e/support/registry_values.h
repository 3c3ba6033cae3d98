#pragma once

#include <windows.h>

#include <optional>
#include <string>

// Values under a registry root (HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER), in
// the 64-bit view, where a 64-bit setup program writes them.
namespace hoplark::e2e {

bool RegistryKeyExists(HKEY root, const std::wstring& key);
// A REG_SZ value; nothing when absent or of another type.
std::optional<std::wstring> RegistryText(HKEY root, const std::wstring& key, const std::wstring& value);
// A REG_DWORD value; nothing when absent or of another type.
std::optional<DWORD> RegistryNumber(HKEY root, const std::wstring& key, const std::wstring& value);
void DeleteRegistryKey(HKEY root, const std::wstring& key);
void DeleteRegistryValue(HKEY root, const std::wstring& key, const std::wstring& value);

// A key taken away for the life of the object, and then put back as it was:
// what another account's install would look like from this one.
class RegistryKeySetAside {
 public:
  RegistryKeySetAside(HKEY root, std::wstring key);
  ~RegistryKeySetAside();
  RegistryKeySetAside(const RegistryKeySetAside&) = delete;
  RegistryKeySetAside& operator=(const RegistryKeySetAside&) = delete;

  bool setAside() const { return setAside_; }

 private:
  HKEY root_;
  std::wstring key_;
  std::wstring aside_;
  bool setAside_ = false;
};

}  // namespace hoplark::e2e
