#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

// The tray icon's popup menu, described once: the view builds it from this
// table, and the tests find its items by their commands.
namespace hoplark::host {

// The commands of the menu, in the menu's order; the count is taken from
// the last.
enum class MenuCommand { About, CheckForUpdates, GeneralHelp, SetHotkey, CloseMenu, Exit };
inline constexpr std::size_t kMenuCommandCount = static_cast<std::size_t>(MenuCommand::Exit) + 1;

struct TrayMenuItem {
  MenuCommand command;
  std::string_view caption;  // "&" marks the access key
  bool startsGroup = false;  // a separator stands above it
};

inline constexpr std::array kTrayMenu{
    TrayMenuItem{MenuCommand::About, "About Hoplark"},
    TrayMenuItem{MenuCommand::CheckForUpdates, "Check For &Updates"},
    TrayMenuItem{MenuCommand::GeneralHelp, "General Help", true},
    TrayMenuItem{MenuCommand::SetHotkey, "Set Hotkey", true},
    TrayMenuItem{MenuCommand::CloseMenu, "Close this Menu", true},
    TrayMenuItem{MenuCommand::Exit, "Exit Hoplark"},
};

// Every command once, in the enum's order: a command's item id is its place.
constexpr bool ListsEachCommandInOrder() {
  for (std::size_t place = 0; place < kTrayMenu.size(); ++place) {
    if (static_cast<std::size_t>(kTrayMenu[place].command) != place) return false;
  }
  return kTrayMenu.size() == kMenuCommandCount;
}
static_assert(ListsEachCommandInOrder(), "kTrayMenu lists each MenuCommand once, in the enum's order");
static_assert(!kTrayMenu.front().startsGroup, "the menu starts with an item, not a separator");

// The item ids of the real menu start above zero: the system reports a
// dismissed menu as 0.
inline constexpr unsigned kFirstMenuCommandId = 100;

constexpr unsigned MenuCommandId(MenuCommand command) {
  return kFirstMenuCommandId + static_cast<unsigned>(command);
}

// The command of an item id; nothing for a dismissed menu or an id of no item.
constexpr std::optional<MenuCommand> MenuCommandOfId(unsigned id) {
  if (id < kFirstMenuCommandId || id - kFirstMenuCommandId >= kMenuCommandCount) return std::nullopt;
  return static_cast<MenuCommand>(id - kFirstMenuCommandId);
}

}  // namespace hoplark::host
