#pragma once

#include <optional>
#include <string>

#include "settings/hotkey_value.h"

namespace hoplark::host {

inline constexpr std::string_view kHotkeyNoticeTitle = "Hoplark Hotkey";

// A combination in words, as "Ctrl+Shift+F5".
std::string HotkeyInWords(const settings::HostHotkey& hotkey);

// What to tell the user when no hotkey could be registered: `hotkey` is the
// combination the system refused, or nothing when the stored value names no
// key or breaks the hotkey rule.
std::string HotkeyNoticeText(const std::optional<settings::HostHotkey>& hotkey);

}  // namespace hoplark::host
