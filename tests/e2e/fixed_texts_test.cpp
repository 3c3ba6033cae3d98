// Texts and values the program shows that are fixed and that other tests
// reach only by place: the host window's caption, the tray tip as the
// notification area shows it, the editor's caption and description, and the
// show command the shell passes on. The
// tray menu's items are read in the control tests: Wine keeps a menu's
// items out of other processes' reach.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "support/about_window.h"
#include "support/browser_stub.h"
#include "support/desktop.h"
#include "support/editor_window.h"
#include "support/file_content.h"
#include "support/hoplark_process.h"
#include "support/program_folders.h"
#include "support/wait.h"

namespace hoplark::e2e {
namespace {

using namespace std::chrono_literals;

constexpr const char* kDefaultSettings = "[General]\r\nHotKey=| X  49\r\n";
constexpr const wchar_t* kDescription =
    L"Set the hotkeys you want to trigger Hoplark (HLK).  When HLK is running, just highlight a web site (or "
    L"e-mail address), press the hotkey, and HLK will activate your web browser and go to the web page you have "
    L"highlighted.";
constexpr int kShowNormal = 1;  // SW_SHOWNORMAL

// The text of a visible tooltip of any program (the notification area's).
std::wstring VisibleTooltipText() {
  struct Search {
    std::wstring text;
  } search;
  EnumWindows(
      [](HWND window, LPARAM context) {
        wchar_t className[64] = {};
        GetClassNameW(window, className, 64);
        if (!IsWindowVisible(window) || lstrcmpiW(className, L"tooltips_class32") != 0) return TRUE;
        wchar_t text[128] = {};
        SendMessageW(window, WM_GETTEXT, 128, reinterpret_cast<LPARAM>(text));
        if (!*text) return TRUE;
        reinterpret_cast<Search*>(context)->text = text;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.text;
}

class FixedTextsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFreshProgram();
    BrowserStub::ClearLog();
  }
  void startOnTheDefaultValue() {
    WriteFile(SettingsFile(), kDefaultSettings);
    hoplark = std::make_unique<HoplarkProcess>();
    ASSERT_TRUE(WaitUntilStartUpIsOver(*hoplark));
  }
  std::unique_ptr<HoplarkProcess> hoplark;
};

TEST_F(FixedTextsTest, TheHostWindowsCaptionAndTheTrayTipAreTheProgramsName) {
  startOnTheDefaultValue();
  EXPECT_EQ(WindowTitle(hoplark->hostWindow()), L"Hoplark");

  MoveMouseTo(FirstTrayIconCentre());
  std::wstring tip;
  EXPECT_TRUE(WaitUntil([&] { return !(tip = VisibleTooltipText()).empty(); })) << "no tip shows over the icon";
  EXPECT_EQ(tip, L"Hoplark");
  MoveMouseTo({10, 10});
}

TEST_F(FixedTextsTest, TheEditorsCaptionAndDescription) {
  hoplark = std::make_unique<HoplarkProcess>();  // no settings: the editor comes first
  const HWND editor = WaitForEditorAtRest(hoplark->id());
  ASSERT_TRUE(editor);
  EXPECT_EQ(WindowTitle(editor), L"Hoplark Hotkey Editor");
  EXPECT_NE(EditorControl(editor, L"Static", kDescription), nullptr) << "the description, word for word";
  hoplark->terminate();  // the editor at the first start has no host window to close
}

TEST_F(FixedTextsTest, TheShellOpensTheAddressInANormalWindow) {
  startOnTheDefaultValue();
  SetClipboardText(L"example.com");
  PressKeys({VK_CONTROL, '1'});
  ASSERT_TRUE(WaitUntil([] { return !BrowserStub::Addresses().empty(); }));
  EXPECT_EQ(BrowserStub::Addresses(), std::vector<std::string>{"http://example.com"});
  EXPECT_EQ(BrowserStub::ShowCommands(), std::vector<int>{kShowNormal});
}

}  // namespace
}  // namespace hoplark::e2e
