#include "support/setup_wizard.h"

#include <gtest/gtest.h>

#include "support/process_inspection.h"
#include "support/setup_program.h"
#include "support/text.h"
#include "support/wait.h"

namespace hoplark::e2e {

// A check box or button of a dialog or of its pages, by its text.
HWND DialogButton(HWND dialog, const std::wstring& text) {
  struct Search {
    const std::wstring& text;
    HWND found;
  } search{text, nullptr};
  EnumChildWindows(
      dialog,
      [](HWND child, LPARAM data) {
        auto& search = *reinterpret_cast<Search*>(data);
        if (WindowTitle(child) == search.text) search.found = child;
        return search.found ? FALSE : TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// A control's text; unlike GetWindowTextW, WM_GETTEXT reaches the control
// of another process.
std::wstring ControlText(HWND control) {
  wchar_t text[512] = {};
  SendMessageW(control, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text));
  return text;
}

// The text box of the licence page.
HWND LicenceText(HWND wizard) {
  HWND found = nullptr;
  EnumChildWindows(
      wizard,
      [](HWND child, LPARAM data) {
        wchar_t className[64] = {};
        GetClassNameW(child, className, 64);
        if (_wcsnicmp(className, L"RichEdit", 8) == 0) *reinterpret_cast<HWND*>(data) = child;
        return *reinterpret_cast<HWND*>(data) ? FALSE : TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// A message box of setup or of the uninstaller whose text holds `fragment`.
std::optional<MessageBoxSeen> MessageBoxSaying(DWORD processId, const std::wstring& fragment) {
  for (const HWND window : WindowsOf(processId, L"#32770")) {
    wchar_t text[1024] = {};
    GetDlgItemTextW(window, 0xFFFF, text, 1024);  // a message box's text
    if (std::wstring(text).find(fragment) != std::wstring::npos) return MessageBoxSeen{window, text};
  }
  return std::nullopt;
}

// The uninstaller's question whether to remove the settings as well.
std::optional<MessageBoxSeen> SettingsQuestion(DWORD processId) { return MessageBoxSaying(processId, L"settings"); }

// The first window of a wizard (setup's or the uninstaller's).
HWND WaitForWizard(DWORD processId) {
  HWND wizard = nullptr;
  WaitUntil([&] {
    const auto windows = WindowsOf(processId, L"#32770");
    if (!windows.empty()) wizard = windows.front();
    return wizard != nullptr;
  });
  return wizard;
}

// Waits until the wizard's Next button reads `text` and can be pressed.
bool WaitForNextButton(HWND wizard, const std::wstring& text) {
  return WaitUntil([&] {
    const HWND next = GetDlgItem(wizard, IDOK);
    return WindowTitle(next) == text && IsWindowEnabled(next);
  }, kPageLimit);
}

HWND WizardPage(HWND wizard) { return FindWindowExW(wizard, nullptr, L"#32770", nullptr); }

bool PressNext(HWND wizard) {
  const HWND page = WizardPage(wizard);
  PressDialogButton(wizard, IDOK);
  return WaitUntil([&] { return !IsWindow(wizard) || WizardPage(wizard) != page; }, kPageLimit);
}

// The text of the directory page's folder box (its control id is 1019).
// WM_GETTEXT: GetWindowText does not read another process's edit box.
std::wstring FolderBoxText(HWND wizard) {
  struct Search {
    HWND box = nullptr;
  } search;
  EnumChildWindows(
      wizard,
      [](HWND child, LPARAM data) {
        auto& search = *reinterpret_cast<Search*>(data);
        if (GetDlgCtrlID(child) == 1019 && IsWindowVisible(child)) search.box = child;
        return search.box ? FALSE : TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  if (!search.box) return {};
  wchar_t text[MAX_PATH] = {};
  SendMessageW(search.box, WM_GETTEXT, MAX_PATH, reinterpret_cast<LPARAM>(text));
  return text;
}

// From the folder page of a wizard to its end: the folder, the components,
// the install, then "Run Hoplark" cleared (starting it is the desktop
// shell's test) and Finish.
void InstallFromTheFolderPageWithoutRunningHoplark(HWND wizard) {
  for (const std::wstring button : {L"&Next >", L"&Install"}) {
    SCOPED_TRACE(Narrow(button));
    ASSERT_TRUE(WaitForNextButton(wizard, button));
    ASSERT_TRUE(PressNext(wizard));
  }
  HWND run = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (run = DialogButton(wizard, L"Run Hoplark")) != nullptr; }, kPageLimit));
  SendMessageW(run, BM_CLICK, 0, 0);
  ASSERT_EQ(SendMessageW(run, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  ASSERT_TRUE(WaitForNextButton(wizard, L"&Finish"));
  PressDialogButton(wizard, IDOK);
}

// The copy of setup that a setup started of itself (to have administrator
// rights), once it runs; 0 when none came.
DWORD CopyStartedBy(DWORD firstSetup) {
  const std::wstring setupName = SetupProgram().filename().wstring();
  DWORD copy = 0;
  WaitUntil([&] {
    for (const DWORD id : ProcessesNamed(setupName)) {
      if (id != firstSetup && ParentProcess(id) == firstSetup) copy = id;
    }
    return copy != 0;
  });
  return copy;
}

// The users page, reached past the welcome and the licence; the page's
// choice for me only.
HWND ChooseForMeOnlyOnTheUsersPage(HWND wizard) {
  if (!WaitForNextButton(wizard, L"&Next >")) return nullptr;
  PressDialogButton(wizard, IDOK);  // the welcome
  if (!WaitForNextButton(wizard, L"I &Agree")) return nullptr;
  PressDialogButton(wizard, IDOK);  // the licence
  HWND meOnly = nullptr;
  if (!WaitUntil([&] { return (meOnly = DialogButton(wizard, L"For &me only")) != nullptr; })) return nullptr;
  const HWND everyone = DialogButton(wizard, L"For &everyone who uses this computer");
  EXPECT_EQ(SendMessageW(everyone, BM_GETCHECK, 0, 0), BST_CHECKED) << "for everyone is not the first choice";
  SendMessageW(meOnly, BM_CLICK, 0, 0);
  EXPECT_EQ(SendMessageW(meOnly, BM_GETCHECK, 0, 0), BST_CHECKED);
  return meOnly;
}

}  // namespace hoplark::e2e
