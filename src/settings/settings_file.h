#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "hoplark_shared_names.h"
#include "platform/profile.h"

// The settings file "hlk.ini" in the data folder holds one entry, the hotkey.
namespace hoplark::settings {

inline constexpr std::string_view kSettingsFileName = shared::kSettingsFile;
inline constexpr std::string_view kSettingsSection = "General";
// Written as "HotKey" and read as "Hotkey": names match without regard to case.
inline constexpr std::string_view kHotkeyKeyWritten = "HotKey";
inline constexpr std::string_view kHotkeyKeyRead = "Hotkey";

// `dataPath` ends in a backslash.
std::string SettingsFilePath(std::string_view dataPath);

// The stored hotkey value without its marker (the default when none is
// stored).
std::string ReadHotkey(platform::Profile& profile, std::string_view dataPath);

// Stores the marker followed by `hotkey`. Nothing when written; why not when
// the file could not be written.
std::optional<platform::Failure> WriteHotkey(platform::Profile& profile, std::string_view dataPath,
                                             std::string_view hotkey);

}  // namespace hoplark::settings
