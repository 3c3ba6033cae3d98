#pragma once

#include <windows.h>

#include <cstddef>

#include "host/tray_menu.h"

// The host's popup menu on the tray icon, as the user reaches it.
namespace hoplark::e2e {

// Right-clicks the first tray icon and waits for the popup menu of the
// process; nothing when none came.
HWND OpenTrayMenu(DWORD processId);

// The centre of the item of `command` in the host's menu.
POINT TrayMenuItem(HWND menu, host::MenuCommand command);

// Opens the menu and clicks the item of `command`. False when the menu or
// the item did not show.
bool ChooseTrayMenuItem(DWORD processId, host::MenuCommand command);

}  // namespace hoplark::e2e
