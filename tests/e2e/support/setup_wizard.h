#pragma once

#include <windows.h>

#include <chrono>
#include <optional>
#include <string>

#include "support/desktop.h"

// The setup program's and the uninstaller's wizards, driven from outside:
// their pages, buttons and message boxes.
namespace hoplark::e2e {

// A check box or button of a dialog or of its pages, by its text.
HWND DialogButton(HWND dialog, const std::wstring& text);
// A control's text; unlike GetWindowTextW, WM_GETTEXT reaches the control
// of another process.
std::wstring ControlText(HWND control);
// The text box of the licence page.
HWND LicenceText(HWND wizard);
// A message box of setup or of the uninstaller whose text holds `fragment`.
std::optional<MessageBoxSeen> MessageBoxSaying(DWORD processId, const std::wstring& fragment);
// The uninstaller's question whether to remove the settings as well.
std::optional<MessageBoxSeen> SettingsQuestion(DWORD processId);
// The first window of a wizard (setup's or the uninstaller's).
HWND WaitForWizard(DWORD processId);
// How long a page may take to come: the progress page runs programs (icacls
// several times, an earlier copy's uninstaller), each a process start, which
// a loaded machine makes slow.
inline constexpr std::chrono::seconds kPageLimit{60};
// Waits until the wizard's Next button reads `text` and can be pressed.
bool WaitForNextButton(HWND wizard, const std::wstring& text);
// The page the wizard shows now: each page is a dialog of its own inside
// the wizard, made anew whenever it is shown.
HWND WizardPage(HWND wizard);
// Presses Next (or whatever the button reads) and waits until the wizard
// has left the page, or ended. The button's text cannot tell apart two
// pages whose buttons read alike: a press posted while the page before
// still showed would skip a page.
bool PressNext(HWND wizard);
// The text of the directory page's folder box (its control id is 1019).
// WM_GETTEXT: GetWindowText does not read another process's edit box.
std::wstring FolderBoxText(HWND wizard);
// From the folder page of a wizard to its end: the folder, the components,
// the install, then "Run Hoplark" cleared (starting it is the desktop
// shell's test) and Finish.
void InstallFromTheFolderPageWithoutRunningHoplark(HWND wizard);
// The copy of setup that a setup started of itself (to have administrator
// rights), once it runs; 0 when none came.
DWORD CopyStartedBy(DWORD firstSetup);
// The users page, reached past the welcome and the licence; the page's
// choice for me only.
HWND ChooseForMeOnlyOnTheUsersPage(HWND wizard);

}  // namespace hoplark::e2e
