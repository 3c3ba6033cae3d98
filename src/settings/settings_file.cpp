#include "settings/settings_file.h"

#include "settings/hotkey_value.h"
#include "settings/read_ini_string.h"

namespace hoplark::settings {

std::string SettingsFilePath(std::string_view dataPath) {
  return std::string(dataPath) + std::string(kSettingsFileName);
}

std::string ReadHotkey(platform::Profile& profile, std::string_view dataPath) {
  return WithoutMarker(ReadIniString(profile, kSettingsSection, kHotkeyKeyRead,
                                     kDefaultHotkeyValue, SettingsFilePath(dataPath)));
}

std::optional<platform::Failure> WriteHotkey(platform::Profile& profile, std::string_view dataPath,
                                             std::string_view hotkey) {
  std::string value(1, '|');
  value.append(hotkey);
  return profile.writeString(kSettingsSection, kHotkeyKeyWritten, value, SettingsFilePath(dataPath));
}

}  // namespace hoplark::settings
