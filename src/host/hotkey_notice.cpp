#include "host/hotkey_notice.h"

#include "settings/key_codes.h"

namespace hoplark::host {
namespace {

std::string KeyInWords(unsigned virtualKey) {
  for (const auto& key : settings::KeyTable()) {
    if (key.virtualKey == virtualKey) return std::string(key.name);
  }
  return "key code " + std::to_string(virtualKey);
}

constexpr std::string_view kChooseAnother =
    "\r\rTo choose another, right-click Hoplark's tray icon and select \"Set Hotkey\".";

}  // namespace

std::string HotkeyInWords(const settings::HostHotkey& hotkey) {
  std::string words;
  if (hotkey.modifiers & settings::kModCtrl) words += "Ctrl+";
  if (hotkey.modifiers & settings::kModAlt) words += "Alt+";
  if (hotkey.modifiers & settings::kModShift) words += "Shift+";
  if (hotkey.modifiers & settings::kModWinKey) words += "WinKey+";
  return words + KeyInWords(hotkey.virtualKey);
}

std::string HotkeyNoticeText(const std::optional<settings::HostHotkey>& hotkey) {
  if (!hotkey) {
    return "The hotkey stored in Hoplark's settings names no key, so Hoplark has no hotkey now." +
           std::string(kChooseAnother);
  }
  return "Hoplark could not register its hotkey " + HotkeyInWords(*hotkey) +
         ". Another program may be using it, so Hoplark has no hotkey now." +
         std::string(kChooseAnother);
}

}  // namespace hoplark::host
