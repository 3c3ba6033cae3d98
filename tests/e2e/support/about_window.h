#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "support/hoplark_process.h"

// Hoplark's About window as a test finds it on the desktop.
namespace hoplark::e2e {

// The visible About windows (and the splash) of a process.
std::vector<HWND> AboutWindows(DWORD processId);

// Waits for an About window of the process to show; null if none does.
HWND WaitForAboutWindow(DWORD processId);

// Waits until start-up is over: the splash has come and gone, and the host
// answers. Call it before the splash has come: the host is loaded (and may
// answer) before the splash shows.
bool WaitUntilStartUpIsOver(HoplarkProcess& hoplark);

// The visible buttons and the texts of the visible labels inside a window.
std::vector<HWND> VisibleButtons(HWND window);
std::vector<std::wstring> VisibleLabelTexts(HWND window);
HWND ButtonWithText(HWND window, const std::wstring& text);

// A length in twips as pixels on this screen (1440 twips to the inch).
int TwipsToPixels(int twips);

// Wine's taskbar keeps a button for each top-level window of another
// process, with the window's handle as the button's id, and shows the
// buttons of visible unowned windows while the taskbar itself is shown
// (while some tray icon is there): whether `window` has a visible one.
bool HasTaskbarButton(HWND window);

}  // namespace hoplark::e2e
