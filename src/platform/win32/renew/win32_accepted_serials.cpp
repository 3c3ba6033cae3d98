#include "platform/win32/renew/win32_accepted_serials.h"

#include <algorithm>

#include "platform/win32/renew/registry_text.h"

namespace hoplark::platform::win32 {

namespace {

constexpr const wchar_t* kUpdateKey = L"Software\\Hoplark\\Update";

}  // namespace

Win32AcceptedSerials::Win32AcceptedSerials(unsigned major, bool keepForEveryone)
    : valueName_(L"v" + std::to_wstring(major)), keepForEveryone_(keepForEveryone) {}

std::optional<std::uint64_t> Win32AcceptedSerials::lastAccepted() {
  // The machine's record binds every account: an administrator's updater
  // accepted it, and a user may only raise the floor for themselves.
  const auto own = ReadRegistryNumber(HKEY_CURRENT_USER, kUpdateKey, valueName_.c_str());
  const auto machine = ReadRegistryNumber(HKEY_LOCAL_MACHINE, kUpdateKey, valueName_.c_str());
  if (own && machine) return std::max(*own, *machine);
  return own ? own : machine;
}

void Win32AcceptedSerials::remember(std::uint64_t serial) {
  WriteRegistryNumber(HKEY_CURRENT_USER, kUpdateKey, valueName_.c_str(), serial);
  if (keepForEveryone_) WriteRegistryNumber(HKEY_LOCAL_MACHINE, kUpdateKey, valueName_.c_str(), serial);
}

}  // namespace hoplark::platform::win32
