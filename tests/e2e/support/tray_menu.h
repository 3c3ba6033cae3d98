#pragma once

#include <windows.h>

#include <cstddef>

namespace hoplark::e2e {

// Right-clicks the tray icon of the process, waits for its popup menu and
// clicks item `index` of group `group` (the groups are the runs of items
// between separators: About and Check For Updates; General Help; Set
// Hotkey; Close this Menu and Exit Hoplark). False when the menu or the
// item did not show.
bool ChooseTrayMenuItem(DWORD processId, std::size_t group, int index);

}  // namespace hoplark::e2e
