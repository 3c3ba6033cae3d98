// A program folder and a data folder whose names the ANSI code page cannot
// write.
#include <filesystem>

#include "common_app_data.h"
#include "fault_fixture.h"
#include "support/accessibility.h"
#include "support/tray_menu.h"

namespace hoplark::faults {
namespace {

namespace fs = std::filesystem;
using e2e::BrowserStub;

class FolderFaults : public FaultTest {};

TEST_F(FolderFaults, ProgramAndDataFoldersOutsideTheAnsiCodePage) {
  rowName = "program folder C:\\Prog-Ω-漢字 and data folder C:\\Daten-Ω-漢字\\Hoplark";
  const fs::path program = L"C:\\Prog-\u03A9-\u6F22\u5B57";
  const fs::path appData = L"C:\\Daten-\u03A9-\u6F22\u5B57";
  const fs::path data = appData / L"Hoplark";
  std::error_code ignored;
  fs::remove_all(program, ignored);
  fs::remove_all(appData, ignored);
  fs::copy(e2e::ProgramFolder(), program, fs::copy_options::recursive);
  // Settings of an earlier release beside the program: start-up moves them.
  const std::string settings = "[General]\r\nHotKey=| XX &H74\r\n";
  e2e::WriteFile(program / L"hlk.ini", settings);
  {
    const CommonAppDataMoved moved(appData);
    ASSERT_TRUE(moved.moved());
    hoplark = std::make_unique<e2e::HoplarkProcess>(program / L"hoplark.exe");
    ASSERT_TRUE(e2e::WaitUntilStartUpIsOver(*hoplark)) << "no start (a first-start editor means no settings found)";
  }
  EXPECT_EQ(e2e::ReadFile(data / L"hlk.ini"), settings) << "the settings did not move into the data folder";
  EXPECT_FALSE(fs::exists(program / L"hlk.ini"));
  EXPECT_FALSE(e2e::CanRegisterHotkey(MOD_CONTROL | MOD_SHIFT, VK_F5)) << "the moved settings are not in force";

  e2e::SetClipboardText(L"\u043F\u0440\u0438\u043C\u0435\u0440.\u0440\u0444/\u03A9\u6F22\u5B57");
  e2e::PressKeys({VK_CONTROL, VK_SHIFT, VK_F5});
  ASSERT_TRUE(e2e::WaitUntil([] { return BrowserStub::Addresses().size() == 1; }, 30s));
  EXPECT_EQ(BrowserStub::Addresses().front(), "http://пример.рф/Ω漢字");

  // A save goes into the same folder.
  ASSERT_TRUE(e2e::ChooseTrayMenuItem(id(), host::MenuCommand::SetHotkey));
  const HWND editor = e2e::WaitForEditorAtRest(id());
  ASSERT_TRUE(editor);
  const auto keys = e2e::AccessibleChildrenOf(e2e::KeyButtonGroupOf(editor));
  ASSERT_TRUE(keys && keys->size() == 48);
  e2e::ClickAt(e2e::CentreOf((*keys)[13].screenBounds), false);  // "2"
  ASSERT_TRUE(e2e::WaitUntil([&] {
    const auto now = e2e::AccessibleChildrenOf(e2e::KeyButtonGroupOf(editor));
    return now && now->size() == 48 && (*now)[13].checked;
  }));
  e2e::PressKeys({VK_RETURN});
  ASSERT_TRUE(e2e::WaitUntil([&] { return e2e::NoEditorShown(id()); }));
  ASSERT_TRUE(hoplark->waitUntilReady());
  EXPECT_EQ(e2e::ReadFile(data / L"hlk.ini"), "[General]\r\nHotKey=| XX 50\r\n");
  EXPECT_FALSE(e2e::CanRegisterHotkey(MOD_CONTROL | MOD_SHIFT, '2'));
  EXPECT_TRUE(e2e::TrayIconPresent(hoplark->hostWindow(), kTrayIconId));

  hoplark.reset();
  fs::remove_all(program, ignored);
  fs::remove_all(appData, ignored);
  outcome = "settings found and moved, Unicode address opened exactly, editor saves into the folder";
  figure = "hlk.ini read and written in C:\\Daten-Ω-漢字\\Hoplark";
}

}  // namespace
}  // namespace hoplark::faults
