// A copied text becomes an opened address when the hotkey is pressed.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "support/about_window.h"
#include "support/browser_stub.h"
#include "support/desktop.h"
#include "support/file_content.h"
#include "support/hoplark_process.h"
#include "support/program_folders.h"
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
    ASSERT_TRUE(WaitUntilStartUpIsOver(*hoplark));  // start-up holds every message during the splash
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

TEST_F(LaunchTest, ATextCopiedWhileTheClipboardIsBusyIsNeverEmptied) {
  // While the failure message is up, another program takes the clipboard;
  // Hoplark, told to go on, must wait for it and then see the new text.
  BrowserStub::Unregister();
  SetClipboardText(L"example.com");
  PressKeys({VK_CONTROL, '1'});
  std::optional<MessageBoxSeen> box;
  ASSERT_TRUE(WaitUntil([&] { return (box = FindMessageBox(hoplark->id(), L"Error Launching Browser")).has_value(); }));
  {
    HeldClipboard busy;
    ASSERT_TRUE(busy.held());
    PressDialogButton(box->window, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box->window); }));
    busy.replace(L"copied meanwhile");
  }
  ASSERT_TRUE(hoplark->waitUntilReady());
  EXPECT_EQ(ClipboardText(), L"copied meanwhile");
}

TEST_F(LaunchTest, ATextTooLongForAnAddressIsRefusedAndKept) {
  // 2,076 characters and "http://" make 2,083, one more than the shell takes.
  // (Handing Wine 8.0's shell some 3,000 characters kills the caller; the
  // program must never get that far.)
  for (const std::size_t length : {std::size_t{2076}, std::size_t{1} << 20}) {
    SCOPED_TRACE(length);
    const std::wstring text(length, L'a');
    SetClipboardText(text);
    PressKeys({VK_CONTROL, '1'});

    std::optional<MessageBoxSeen> box;
    ASSERT_TRUE(WaitUntil([&] { return (box = FindMessageBox(hoplark->id(), L"Hoplark")).has_value(); }));
    EXPECT_NE(box->text.find(L"too long"), std::wstring::npos) << Narrow(box->text);
    EXPECT_NE(box->text.find(L"2,082"), std::wstring::npos) << "the box names the limit";
    PressDialogButton(box->window, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box->window); }));

    ASSERT_TRUE(hoplark->waitUntilReady()) << "the host no longer answers";
    EXPECT_EQ(ClipboardText(), text);
  }
  EXPECT_TRUE(BrowserStub::Addresses().empty());

  SetClipboardText(L"example.com");
  PressKeys({VK_CONTROL, '1'});
  ASSERT_TRUE(WaitUntil([] { return BrowserStub::Addresses().size() == 1; }));
  EXPECT_EQ(BrowserStub::Addresses().back(), "http://example.com");
}

TEST_F(LaunchTest, TheLaunchedTextLeavesNoOtherFormatBehind) {
  // A link copied from a browser comes as text and as HTML; the HTML must not
  // survive for the next paste.
  SetClipboardTextAndHtml(L"example.com", "<a href=\"http://example.com\">example.com</a>");
  ASSERT_TRUE(ClipboardHasFormat(RegisterClipboardFormatW(L"HTML Format")));
  PressKeys({VK_CONTROL, '1'});
  ASSERT_TRUE(WaitUntil([] { return BrowserStub::Addresses().size() == 1; }));
  ASSERT_TRUE(WaitUntil([] { return ClipboardText() == L""; }));

  // The empty text is kept out of clipboard history and cloud sync.
  const std::vector<std::wstring> kept{L"ExcludeClipboardContentFromMonitorProcessing",
                                       L"CanIncludeInClipboardHistory", L"CanUploadToCloudClipboard"};
  EXPECT_TRUE(ClipboardHasFormat(RegisterClipboardFormatW(kept[0].c_str())));
  EXPECT_EQ(ClipboardDword(RegisterClipboardFormatW(kept[1].c_str())), DWORD{0});
  EXPECT_EQ(ClipboardDword(RegisterClipboardFormatW(kept[2].c_str())), DWORD{0});
  for (const UINT format : ClipboardFormats()) {
    if (format == CF_UNICODETEXT || format == CF_TEXT || format == CF_OEMTEXT || format == CF_LOCALE) continue;
    const std::wstring name = ClipboardFormatName(format);
    EXPECT_NE(std::find(kept.begin(), kept.end(), name), kept.end()) << "format left behind: " << Narrow(name);
  }
}

}  // namespace
}  // namespace hoplark::e2e
