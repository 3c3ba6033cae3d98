#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The hotkey editor of a running Hoplark, as a user finds it on the screen.
namespace hoplark::e2e {

inline constexpr const wchar_t* kEditorTitle = L"Hoplark Hotkey Editor";

// The process's visible editor window once it has slid in and come to rest
// in the middle of the screen; nothing when it does not.
HWND WaitForEditorAtRest(DWORD processId);
// Whether the window is centred on the screen, to the pixel that rounding
// leaves either way: where the editor rests.
bool CentredOnScreen(HWND window);
// Whether the process shows no editor window.
bool NoEditorShown(DWORD processId);

// A control of the editor by its window class and text ("Button", "Ctrl").
HWND EditorControl(HWND editor, const wchar_t* className, const wchar_t* text);
HWND KeyButtonGroupOf(HWND editor);
bool IsChecked(HWND checkBox);
// The control of the window's program that has the keyboard focus.
HWND FocusedControl(HWND window);

POINT CentreOf(const RECT& screenRect);
RECT ScreenRectOf(HWND window);
// The window's client area in screen coordinates.
RECT ClientScreenRect(HWND window);
// The editor's child windows, in the order of their creation.
std::vector<HWND> ChildWindows(HWND window);

}  // namespace hoplark::e2e
