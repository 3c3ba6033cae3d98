#include "program/startup.h"

#include "effects/pause.h"
#include "program/optional_step.h"
#include "program/program_folders.h"
#include "program/program_identity.h"
#include "settings/settings_file.h"

namespace hoplark::host {
bool Startup::Main() {
  values_.gblProgramName = std::string(kProgramName);
  values_.gblVersion = VersionText(ports_.program.version());

  const auto claim = ports_.instance.claim();
  if (claim == platform::InstanceClaim::AlreadyClaimed || claim == platform::InstanceClaim::AccessDenied) {
    return false;
  }

  const auto folders = FormProgramFolders(ports_.program, ports_.specialFolders, ports_.fileSystem);
  values_.gblAppPath = folders.appPath;
  values_.gblHelpFile = folders.helpFilePath;
  values_.gblDataPath = folders.dataPath;

  moveOldSettingsFile();

  // The first start: the user picks a hotkey before anything else appears.
  // The editor's closing loads the host.
  if (!ports_.fileSystem.fileExists(settings::SettingsFilePath(values_.gblDataPath))) {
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
  if (files.copyFile(oldFile, settings::SettingsFilePath(values_.gblDataPath))) {
    files.deleteFile(oldFile);
  }
}

}  // namespace hoplark::host
