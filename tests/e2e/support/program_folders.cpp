#include "support/program_folders.h"

#include "hoplark_shared_names.h"
#include "support/test_root.h"

namespace hoplark::e2e {
namespace {

namespace fs = std::filesystem;

fs::path& Dist() {
  static fs::path folder;
  return folder;
}

// The prefix's own, fixed: a test may point the shell's folder elsewhere.
fs::path CommonAppDataFolder() { return L"C:\\ProgramData"; }

}  // namespace

void SetDistFolder(fs::path folder) { Dist() = std::move(folder); }
fs::path DistFolder() { return Dist(); }

fs::path ProgramFolder() { return TestRoot() / L"Program"; }
fs::path DataFolder() { return CommonAppDataFolder() / shared::kDataFolderNameW; }
fs::path SettingsFile() { return DataFolder() / shared::kSettingsFileW; }

void InstallFreshProgram() {
  std::error_code ignored;
  fs::remove_all(ProgramFolder(), ignored);
  fs::remove_all(DataFolder(), ignored);
  fs::create_directories(ProgramFolder());
  fs::copy(Dist(), ProgramFolder(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  // The update check's cases choose their updater: none, the stub
  // (UpdaterStub::Install) or the real one; the shipped k-renew.exe would
  // go to the network.
  fs::remove(ProgramFolder() / shared::kUpdaterFileW, ignored);
}

}  // namespace hoplark::e2e
