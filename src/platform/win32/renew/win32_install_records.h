#pragma once

#include "renew/ports/install_records.h"

namespace hoplark::platform::win32 {

// The install folders that setup recorded as InstallLocation of Hoplark's
// uninstall entry: the machine's (HKLM, in the 64-bit view, where the 64-bit
// setup writes it) and the user's (HKCU); and the folder of the running
// k-renew.exe.
class Win32InstallRecords final : public renew::InstallRecords {
 public:
  std::optional<std::string> installFolder(renew::InstallScope scope) override;
  std::string updaterFolder() override;
};

}  // namespace hoplark::platform::win32
