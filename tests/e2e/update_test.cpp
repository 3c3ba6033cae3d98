// "Check For Updates" from the tray menu: the updater beside the program,
// the history page and its question, and the failures on the way.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "support/about_window.h"
#include "support/browser_stub.h"
#include "support/desktop.h"
#include "support/file_content.h"
#include "support/hoplark_process.h"
#include "support/program_folders.h"
#include "support/text.h"
#include "support/tray_menu.h"
#include "support/unwritable_folder.h"
#include "support/updater_stub.h"
#include "support/wait.h"

namespace hoplark::e2e {
namespace {

constexpr UINT kTrayIconId = 1;
constexpr const char* kHistoryAddress = "http://www.hoplark.example/hlk/history.htm";

bool EqualFolders(std::wstring a, std::wstring b) {
  for (auto* path : {&a, &b}) {
    while (path->size() > 3 && path->back() == L'\\') path->pop_back();
  }
  return _wcsicmp(a.c_str(), b.c_str()) == 0;
}

class UpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFreshProgram();
    WriteFile(SettingsFile(), "[General]\r\nHotKey=| X  49\r\n");
    BrowserStub::ClearLog();
    UpdaterStub::ClearLog();
  }
  void TearDown() override {
    hoplark.reset();
    BrowserStub::Register();
  }

  void start() {
    hoplark = std::make_unique<HoplarkProcess>();
    ASSERT_TRUE(WaitUntilStartUpIsOver(*hoplark));
    host = hoplark->hostWindow();
  }
  void checkForUpdates() {
    const HWND menu = OpenTrayMenu(hoplark->id());
    ASSERT_TRUE(menu);
    ClickAt(TrayMenuItem(menu, host::MenuCommand::CheckForUpdates), false);
  }
  std::optional<MessageBoxSeen> waitForMessageBox(const std::wstring& title) {
    std::optional<MessageBoxSeen> box;
    WaitUntil([&] { return (box = FindMessageBox(hoplark->id(), title)).has_value(); });
    return box;
  }
  void answer(const MessageBoxSeen& box, int button) {
    PressDialogButton(box.window, button);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box.window); }));
  }
  void expectEndedWithoutIcon() {
    ASSERT_TRUE(hoplark->waitForExit());
    EXPECT_EQ(hoplark->exitCode(), 0u);
    EXPECT_FALSE(TrayIconPresent(host, kTrayIconId)) << "the icon outlived the program";
    EXPECT_TRUE(CanRegisterHotkey(MOD_CONTROL, '1'));
  }
  // The updater ran once, with exactly its parameter string, in the program
  // folder, and Hoplark ended without leaving its icon.
  void expectUpdaterStartedAndHoplarkEnded() {
    ASSERT_TRUE(WaitUntil([] { return UpdaterStub::Runs().size() == 1; })) << "the updater did not start";
    const auto run = UpdaterStub::Runs().front();
    EXPECT_EQ(ParametersOf(run.commandLine),
              "000000000000 | http://www.hoplark.example/hlk/update/v1.rtf | 1.0.0 | Hoplark")
        << run.commandLine;
    EXPECT_TRUE(EqualFolders(Widen(run.directory), ProgramFolder().wstring())) << run.directory;
    expectEndedWithoutIcon();
  }
  void expectStillResident() {
    ASSERT_TRUE(hoplark->waitUntilReady());
    EXPECT_TRUE(TrayIconPresent(host, kTrayIconId));
    const auto before = BrowserStub::Addresses().size();
    SetClipboardText(L"example.com");
    PressKeys({VK_CONTROL, '1'});
    EXPECT_TRUE(WaitUntil([&] { return BrowserStub::Addresses().size() == before + 1; })) << "the hotkey is gone";
  }

  std::unique_ptr<HoplarkProcess> hoplark;
  HWND host = nullptr;
};

TEST_F(UpdateTest, TheUpdaterStartsWithItsParametersInTheProgramFolderAndHoplarkEnds) {
  UpdaterStub::Install();
  start();
  checkForUpdates();

  expectUpdaterStartedAndHoplarkEnded();
  EXPECT_FALSE(std::filesystem::exists(ProgramFolder() / L"su-test.tmp")) << "the probe file stayed";
  EXPECT_TRUE(BrowserStub::Addresses().empty());
}

TEST_F(UpdateTest, WithoutTheUpdaterTheHistoryPageOpensAndYesKeepsHoplarkRunning) {
  start();
  checkForUpdates();

  ASSERT_TRUE(WaitUntil([] { return BrowserStub::Addresses().size() == 1; }));
  EXPECT_EQ(BrowserStub::Addresses().front(), kHistoryAddress);
  const auto question = waitForMessageBox(L"Version Check");
  ASSERT_TRUE(question);
  EXPECT_EQ(question->text.rfind(L"You current have Hoplark version 1.0.0\r\rYour web browser", 0), 0u)
      << Narrow(question->text);
  answer(*question, IDYES);
  expectStillResident();
}

TEST_F(UpdateTest, WithoutTheUpdaterTheAnswerNoEndsHoplark) {
  start();
  checkForUpdates();

  const auto question = waitForMessageBox(L"Version Check");
  ASSERT_TRUE(question);
  ASSERT_TRUE(WaitUntil([] { return BrowserStub::Addresses().size() == 1; }));
  EXPECT_EQ(BrowserStub::Addresses().front(), kHistoryAddress);
  answer(*question, IDNO);
  expectEndedWithoutIcon();
}

TEST_F(UpdateTest, WithNeitherUpdaterNorBrowserTheBrowserMessageEndsWithTheHistoryAddress) {
  BrowserStub::Unregister();
  start();
  checkForUpdates();

  const auto message = waitForMessageBox(L"Error Launching Browser");
  ASSERT_TRUE(message);
  const std::wstring address = Widen(kHistoryAddress);
  EXPECT_EQ(message->text.rfind(L"An error occured trying to launch your web browser.", 0), 0u);
  ASSERT_GE(message->text.size(), address.size());
  EXPECT_EQ(message->text.substr(message->text.size() - address.size()), address) << Narrow(message->text);
  answer(*message, IDOK);
  EXPECT_TRUE(hoplark->running());
  EXPECT_TRUE(TrayIconPresent(host, kTrayIconId));
}

// A machine-wide install lies in a folder only an administrator may change;
// there the updater is started with "runas", which asks for consent on
// Windows and starts it as "open" does under Wine.
TEST_F(UpdateTest, InAnUnwritableProgramFolderTheUpdaterStartsElevatedWithItsParametersAndHoplarkEnds) {
  UpdaterStub::Install();
  const UnwritableFolder unwritable(ProgramFolder());
  ASSERT_TRUE(unwritable.made()) << "chattr +i failed on the program folder";
  start();
  checkForUpdates();

  expectUpdaterStartedAndHoplarkEnded();
  EXPECT_TRUE(BrowserStub::Addresses().empty());
  EXPECT_FALSE(std::filesystem::exists(ProgramFolder() / L"su-test.tmp"));
}

TEST_F(UpdateTest, InAnUnwritableProgramFolderWithoutTheUpdaterTheHistoryPageOpensAndTheQuestionFollows) {
  const UnwritableFolder unwritable(ProgramFolder());
  ASSERT_TRUE(unwritable.made()) << "chattr +i failed on the program folder";
  start();
  checkForUpdates();

  const auto question = waitForMessageBox(L"Version Check");
  ASSERT_TRUE(question) << "no version question";
  EXPECT_EQ(question->text.rfind(L"You current have Hoplark version 1.0.0\r\rYour web browser", 0), 0u)
      << Narrow(question->text);
  ASSERT_TRUE(WaitUntil([] { return BrowserStub::Addresses().size() == 1; }));
  EXPECT_EQ(BrowserStub::Addresses().front(), kHistoryAddress);
  EXPECT_FALSE(FindMessageBox(hoplark->id(), L"Administrator Privileges Error"));
  answer(*question, IDYES);
  expectStillResident();
  EXPECT_TRUE(UpdaterStub::Runs().empty());
}

}  // namespace
}  // namespace hoplark::e2e
