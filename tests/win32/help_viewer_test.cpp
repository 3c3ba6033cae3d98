#include "platform/win32/windowing/help_viewer.h"

#include <gtest/gtest.h>

#include <string>

#include "host/host_window_win32.h"
#include "shipped_program.h"

namespace hoplark::platform::win32 {
namespace {

constexpr const wchar_t* kViewerLibrary = L"hhctrl.ocx";

// The help file beside the shipped program.
std::string ShippedHelpFile() {
  std::wstring path = kShippedProgram;
  path.replace(path.rfind(L"hoplark.exe"), std::wstring::npos, L"hlk.chm");
  return std::string(path.begin(), path.end());  // the build's path is ASCII
}

// The viewer's window in this process; nothing when none is open.
HWND ViewerWindow() {
  struct Search {
    HWND found = nullptr;
  } search;
  EnumWindows(
      [](HWND window, LPARAM context) -> BOOL {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        wchar_t title[64] = {};
        GetWindowTextW(window, title, 64);
        if (process != GetCurrentProcessId() || std::wstring(title) != L"Hoplark Help") return TRUE;
        reinterpret_cast<Search*>(context)->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// In the process of the library tests: it checks which libraries are
// loaded, and the viewer's library cannot be unloaded after it.
TEST(HelpViewerLibraryTest, TheViewerClosesItsWindowsAndItsLibraryOutlivesIt) {
  ASSERT_EQ(GetModuleHandleW(kViewerLibrary), nullptr) << "loaded by someone else: the test proves nothing";
  {
    HelpViewer viewer;
    viewer.closeAll();  // help never asked for: nothing is loaded to close nothing
    EXPECT_EQ(GetModuleHandleW(kViewerLibrary), nullptr);

    viewer.showContext(nullptr, ShippedHelpFile(), 1);
    ASSERT_NE(GetModuleHandleW(kViewerLibrary), nullptr);
    // Wine's viewer makes its window on the caller's thread, before it returns.
    const HWND window = ViewerWindow();
    ASSERT_TRUE(window) << "no viewer opened " << ShippedHelpFile();
    viewer.closeAll();
    EXPECT_FALSE(IsWindow(window));
  }
  // On Windows a viewer thread may still run: its code must stay.
  EXPECT_NE(GetModuleHandleW(kViewerLibrary), nullptr);
}

// In a process of its own, apart from the library test above, which needs
// a process that has not loaded the viewer.
TEST(HostWindowHelpTest, TheHostClosesTheHelpItOpened) {
  host::HostWindowWin32 host;
  ASSERT_TRUE(host.create());
  host.showHelp(ShippedHelpFile(), 1);
  const HWND window = ViewerWindow();
  ASSERT_TRUE(window) << "no viewer opened " << ShippedHelpFile();
  host.closeHelp();
  EXPECT_FALSE(IsWindow(window));
  host.destroy();
}

}  // namespace
}  // namespace hoplark::platform::win32
