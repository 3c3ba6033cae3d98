#pragma once

#include <filesystem>
#include <optional>

// Shortcuts (.lnk files) as the shell reads them.
namespace hoplark::e2e {

// The Start menu's Programs folder shared by every user.
std::filesystem::path CommonProgramsFolder();
// The file a shortcut starts; nothing when it cannot be read.
std::optional<std::filesystem::path> ShortcutTarget(const std::filesystem::path& shortcut);

}  // namespace hoplark::e2e
