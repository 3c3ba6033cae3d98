#pragma once

#include <windows.h>

#include <cstddef>

// The host's popup menu on the tray icon, as the user reaches it.
namespace hoplark::e2e {

// Right-clicks the first tray icon and waits for the popup menu of the
// process; nothing when none came.
HWND OpenTrayMenu(DWORD processId);

// The centre of an item of the host's menu, by its group (the runs between
// separators: About and Check For Updates; General Help; Set Hotkey; Close
// this Menu and Exit Hoplark) and its place in the group.
POINT TrayMenuItem(HWND menu, std::size_t group, int index);

// Opens the menu and clicks item `index` of group `group`. False when the
// menu or the item did not show.
bool ChooseTrayMenuItem(DWORD processId, std::size_t group, int index);

}  // namespace hoplark::e2e
