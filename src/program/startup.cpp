#include "program/startup.h"

#include "effects/pause.h"
#include "program/data_folder_check.h"
#include "program/optional_step.h"
#include "program/program_folders.h"
#include "program/program_identity.h"
#include "program/unelevated_start.h"
#include "settings/settings_file.h"

namespace hoplark::host {
bool Startup::Main() {
  values_.gblProgramName = std::string(kProgramName);
  values_.gblVersion = VersionText(ports_.program.version());

  // Before the claim: the elevated copy must not hold it while the shell
  // starts the user's copy, which would then find it taken and end.
  if (!MayRunInThisProcess(ports_.elevation, ports_.pump, ports_.sleeper, ports_.messageBoxes)) return false;

  const auto claim = ports_.instance.claim();
  if (claim == platform::InstanceClaim::AlreadyClaimed || claim == platform::InstanceClaim::AccessDenied) {
    return false;
  }

  const auto folders = FormProgramFolders(ports_.program, ports_.specialFolders, ports_.fileSystem);
  values_.gblAppPath = folders.appPath;
  values_.gblHelpFile = folders.helpFilePath;
  values_.gblDataPath = folders.dataPath;
  values_.dataFolderRefused = folders.dataFolderRefused;
  if (folders.dataFolderRefused) {
    ports_.messageBoxes.show(RefusedDataFolderText(values_.gblDataPath), kRefusedDataFolderTitle,
                             platform::kExclamationOk);
  }

  moveOldSettingsFile();

  // The first start: the user picks a hotkey before anything else appears.
  // The editor's closing loads the host. A refused data folder holds no
  // settings of ours, as an unwritable one holds none.
  if (values_.dataFolderRefused ||
      !ports_.fileSystem.fileExists(settings::SettingsFilePath(values_.gblDataPath))) {
    RunIfSet(steps_.showHotkeyEditorModal);
  }
  RunIfSet(steps_.remindOfReleaseAge);

  RunIfSet(steps_.prepareSplash);
  host_.show();
  if (steps_.showSplash) {
    steps_.showSplash();
    effects::Pause(ports_.pump, ports_.sleeper, kSplashSeconds);
    RunIfSet(steps_.closeSplash);
  }
  return true;
}

// Earlier releases kept the settings beside the program.
void Startup::moveOldSettingsFile() {
  auto& files = ports_.fileSystem;
  if (files.anyFileMatches(values_.gblDataPath, "*.ini")) return;
  if (!files.anyFileMatches(values_.gblAppPath, "*.ini")) return;
  const std::string oldFile = settings::SettingsFilePath(values_.gblAppPath);
  const std::string newFile = settings::SettingsFilePath(values_.gblDataPath);
  if (files.copyFile(oldFile, newFile)) {
    files.deleteFile(oldFile);
  }
}

}  // namespace hoplark::host
