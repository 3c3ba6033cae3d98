#include "platform/win32/renew/win32_install_records.h"

#include "hoplark_shared_names.h"
#include "platform/win32/renew/registry_text.h"
#include "platform/win32/services/win32_running_program.h"
#include "platform/win32/toolkit/wide_text.h"

namespace hoplark::platform::win32 {

std::optional<std::string> Win32InstallRecords::installFolder(renew::InstallScope scope) {
  if (scope == renew::InstallScope::Portable) return std::nullopt;
  const HKEY root = scope == renew::InstallScope::Machine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
  const auto folder = ReadRegistryText(root, shared::kUninstallKeyW, L"InstallLocation");
  if (!folder || folder->empty()) return std::nullopt;
  return Narrow(*folder);
}

std::string Win32InstallRecords::updaterFolder() {
  const std::wstring program = ProgramFilePath();
  return Narrow(program.substr(0, program.find_last_of(L'\\') + 1));
}

}  // namespace hoplark::platform::win32
