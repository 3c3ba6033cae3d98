#include "launcher/address_launcher.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fakes/fake_desktop.h"

namespace hoplark::launcher {
namespace {

class AddressLauncherTest : public ::testing::Test {
 protected:
  fakes::FakeClipboard clipboard;
  fakes::FakeShell shell;
  fakes::FakeMessageBoxes boxes;
  AddressLauncher launcher{clipboard, shell, boxes};
};

TEST_F(AddressLauncherTest, OpensTheAddressOfTheTrimmedTextAndEmptiesTheClipboard) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"Example.COM/Path", "http://Example.COM/Path"},
      {"   Example.COM/Path  ", "http://Example.COM/Path"},
      {"HTTPS://Example.com/", "HTTPS://Example.com/"},
      {" jane@AOL.com", "http://members.aol.com/jane"},
      {"example.com\t", "http://example.com\t"},
      {"пример.рф", "http://пример.рф"},
      {"example.com/a\"b\"", "http://example.com/a%22b%22"},
      {"http://x/\" --new-window \"", "http://x/%22 --new-window %22"},
      // A trailing run of backslashes would escape the command line's closing
      // quote; a browser reads them as slashes.
      {"example.com\\", "http://example.com/"},
      {"http://x/a\\b\\\\", "http://x/a\\b//"},
      {"\\\\", "http:////"},
  };
  for (const auto& [text, address] : cases) {
    SCOPED_TRACE(text);
    clipboard.copy(text);
    shell.requests.clear();
    launcher.launch();
    ASSERT_EQ(shell.requests.size(), 1u);
    EXPECT_EQ(shell.requests[0].file, address);
    EXPECT_EQ(shell.requests[0].parameters, "");
    EXPECT_EQ(shell.requests[0].directory, "");
    EXPECT_FALSE(shell.requests[0].ownedByHostWindow);
    EXPECT_EQ(clipboard.text, "");
  }
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(AddressLauncherTest, AFailedOpenIsReportedAndTheClipboardStillEmptied) {
  for (const long long result : {0LL, 2LL, 31LL, 32LL, -5LL}) {
    SCOPED_TRACE(result);
    boxes.shown.clear();
    clipboard.copy("example.com");
    shell.result = result;
    launcher.launch();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "Error Launching Browser");
    EXPECT_EQ(boxes.shown[0].text,
              "An error occured trying to launch your web browser.  This problem is likely because "
              "your system does not have a default web browser set up, or you are not connected to "
              "the Internet.  Please correct the problem and then try again.");
    EXPECT_EQ(boxes.shown[0].style, 16u);
    EXPECT_EQ(clipboard.text, "");
  }
  shell.result = 33;
  boxes.shown.clear();
  clipboard.copy("example.com");
  launcher.launch();
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(AddressLauncherTest, NoTextOpensNothingAndLeavesTheClipboardAlone) {
  for (const std::optional<std::string>& text :
       {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>("    "),
        std::optional<std::string>(" \r\n\t ")}) {
    clipboard.text = text;
    launcher.launch();
    EXPECT_EQ(clipboard.text, text);
  }
  EXPECT_TRUE(shell.requests.empty());
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(clipboard.emptyRequests, 0);
}

TEST_F(AddressLauncherTest, TheTextEndsAtItsFirstNul) {
  using namespace std::string_literals;
  // Found by fuzzing: the shell reads the address only up to a NUL, so a
  // backslash before one was a trailing backslash that escaped the escaping.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"@\\\0~"s, "http://www./"},
      {"example.com\\\0\"tail\""s, "http://example.com/"},
      {"example.com\0"s, "http://example.com"},
  };
  for (const auto& [text, address] : cases) {
    SCOPED_TRACE(address);
    clipboard.copy(text);
    shell.requests.clear();
    launcher.launch();
    ASSERT_EQ(shell.requests.size(), 1u);
    EXPECT_EQ(shell.requests[0].file, address);
  }
  // Nothing but blanks before the NUL is no text.
  clipboard.copy(" \0example.com"s);
  shell.requests.clear();
  launcher.launch();
  EXPECT_TRUE(shell.requests.empty());
}

TEST_F(AddressLauncherTest, ATextCopiedDuringTheLaunchIsKept) {
  clipboard.copy("first.example");
  shell.onOpen = [&] { clipboard.copy("second.example"); };
  launcher.launch();
  EXPECT_EQ(clipboard.text, "second.example");

  // The same while the error message waits for the user.
  shell.onOpen = nullptr;
  shell.result = 2;
  clipboard.copy("first.example");
  boxes.onShow = [&] { clipboard.copy("third.example"); };
  launcher.launch();
  EXPECT_EQ(clipboard.text, "third.example");
}

TEST_F(AddressLauncherTest, AClipboardThatCannotBeEmptiedIsLeftAsItWas) {
  clipboard.copy("example.com");
  clipboard.failEmpty = true;
  launcher.launch();
  EXPECT_EQ(shell.requests.size(), 1u);
  EXPECT_EQ(clipboard.text, "example.com");
}

TEST_F(AddressLauncherTest, AnAddressTooLongForTheShellIsRefusedAndTheTextKept) {
  // "http://" and 2,075 characters is the longest address; one more is too long.
  const std::string longest(kMaxAddressLength - 7, 'a');
  const std::vector<std::pair<std::string, std::size_t>> tooLong{
      {longest + "b", 2083},
      {std::string(1 << 20, 'x'), (1 << 20) + 7},
      // Counted as the shell counts, in UTF-16 units: a character beyond the
      // Basic Multilingual Plane takes two.
      {std::string(longest.size() - 1, 'a') + "\xF0\x9F\x98\x80", 2083},
      // Escaping makes it longer.
      {std::string(longest.size() - 1, 'a') + "\"", 2084},
  };
  for (const auto& [text, length] : tooLong) {
    SCOPED_TRACE(length);
    clipboard.copy(text);
    boxes.shown.clear();
    launcher.launch();
    EXPECT_TRUE(shell.requests.empty());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "Hoplark");
    EXPECT_EQ(boxes.shown[0].style, platform::kExclamationOk);
    EXPECT_EQ(boxes.shown[0].text, TooLongText(length));
    EXPECT_EQ(clipboard.text, text);
  }
  EXPECT_EQ(TooLongText(1048583),
            "The copied text is too long to be a web address: the address made from it has 1,048,583 "
            "characters, and a web address can have at most 2,082.\r\rNothing was opened, and the text is "
            "still on the clipboard.");

  // The longest address still opens; a long e-mail address of another domain
  // is short once its user part is dropped.
  std::string cyrillic;  // 2,075 characters of two bytes each: counted in characters, it fits
  for (std::size_t i = 0; i < longest.size(); ++i) cyrillic += "\xD0\x96";
  for (const std::string& text : {longest, cyrillic, std::string(5000, 'u') + "@example.com"}) {
    clipboard.copy(text);
    boxes.shown.clear();
    launcher.launch();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(clipboard.text, "");
  }
  EXPECT_EQ(shell.requests.size(), 3u);
}

}  // namespace
}  // namespace hoplark::launcher
