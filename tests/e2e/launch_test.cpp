// A copied text becomes an opened address when the hotkey is pressed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/desktop.h"
#include "support/hoplark_process.h"
#include "support/installation.h"
#include "support/text.h"
#include "support/wait.h"

namespace hoplark::e2e {
namespace {

class LaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFreshProgram();
    WriteFile(SettingsFile(), "[General]\r\nHotKey=| X  49\r\n");
    BrowserStub::ClearLog();
    hoplark = std::make_unique<HoplarkProcess>();
    ASSERT_TRUE(hoplark->waitUntilReady());
  }
  void TearDown() override {
    hoplark.reset();
    BrowserStub::Register();
  }

  std::unique_ptr<HoplarkProcess> hoplark;
};

TEST_F(LaunchTest, TheHotkeyOpensTheCopiedAddressAndEmptiesTheClipboard) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"Example.COM/Path", "http://Example.COM/Path"},
      {"HTTPS://Example.COM/Up", "HTTPS://Example.COM/Up"},
      {"  someone@AOL.com ", "http://members.aol.com/someone"},
      {"Ana@Example.ORG", "http://www.example.org"},
      {"пример.рф/путь", "http://пример.рф/путь"},
      {"example.com/say\"hi\"", "http://example.com/say%22hi%22"},
      {"example.com/tab\t", "http://example.com/tab\t"},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto& [text, address] = cases[i];
    SCOPED_TRACE(text);
    SetClipboardText(Widen(text));
    PressKeys({VK_CONTROL, '1'});
    ASSERT_TRUE(WaitUntil([&] { return BrowserStub::Addresses().size() == i + 1; }));
    EXPECT_EQ(BrowserStub::Addresses().back(), address);
    EXPECT_TRUE(WaitUntil([] { return ClipboardText() == L""; })) << "the clipboard was not emptied";
  }
}

TEST_F(LaunchTest, AFailedLaunchIsReportedAndTheClipboardEmptiedAfterwards) {
  BrowserStub::Unregister();
  SetClipboardText(L"example.com");
  PressKeys({VK_CONTROL, '1'});

  std::optional<MessageBoxSeen> box;
  ASSERT_TRUE(WaitUntil([&] { return (box = FindMessageBox(hoplark->id(), L"Error Launching Browser")).has_value(); }));
  EXPECT_EQ(box->text,
            L"An error occured trying to launch your web browser.  This problem is likely because your system "
            L"does not have a default web browser set up, or you are not connected to the Internet.  Please "
            L"correct the problem and then try again.");
  EXPECT_EQ(ClipboardText(), L"example.com");  // still there while the box is up

  PressDialogButton(box->window, IDOK);
  EXPECT_TRUE(WaitUntil([] { return ClipboardText() == L""; }));
  EXPECT_TRUE(BrowserStub::Addresses().empty());
}

}  // namespace
}  // namespace hoplark::e2e
