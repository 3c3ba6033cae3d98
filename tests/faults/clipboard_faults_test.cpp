// The clipboard as other programs leave it: held open, holding text that
// breaks the rules or no text at all, changing under a burst of presses.
#include <algorithm>
#include <map>
#include <set>

#include "clipboard_content.h"
#include "fault_fixture.h"

namespace hoplark::faults {
namespace {

using e2e::BrowserStub;

class ClipboardFaults : public FaultTest {
 protected:
  // The presses made so far have been handled, as far as round trips can
  // tell. A hotkey message is posted and the host handles sent messages
  // first, and its 1 ms pause before the launch handles them too; by the
  // fourth round trip in a row the press has usually been taken. Round
  // trips can also be served inside that pause or inside Wine's clipboard
  // sync, before the launch ran, so this is no proof: the callers also
  // check that the next press opens the only address, and presses are
  // handled in order, so a faulty one that ran late is caught there.
  bool pressesHandled() {
    for (int round = 0; round < 8; ++round) {
      if (!answers(30s)) return false;
    }
    return true;
  }
  // After expectResponsive(): its press opened the one address there is.
  void expectOnlyTheResponsivePressOpened() {
    EXPECT_EQ(BrowserStub::Addresses(), std::vector<std::string>{"http://example.com/alive"})
        << "the faulty press opened something after all";
  }
};

TEST_F(ClipboardFaults, HeldOpenFor50ms) {
  rowName = "clipboard held open by another program for 50 ms";
  ASSERT_TRUE(start());
  e2e::SetClipboardText(L"example.com/held-50ms");
  Clock::time_point pressed;
  {
    const e2e::HeldClipboard busy;
    ASSERT_TRUE(busy.held());
    e2e::PressKeys({VK_CONTROL, '1'});
    pressed = Clock::now();
    // The other program is busy with the clipboard this long: the fault itself.
    e2e::WaitUntil([&] { return MillisecondsSince(pressed) >= 50; }, 1s);
  }
  ASSERT_TRUE(e2e::WaitUntil([] { return BrowserStub::Addresses().size() == 1; }, 30s)) << "nothing opened";
  const auto launchedAfter = MillisecondsSince(pressed);
  EXPECT_EQ(BrowserStub::Addresses().front(), "http://example.com/held-50ms");
  EXPECT_TRUE(e2e::WaitUntil([] { return e2e::ClipboardText() == L""; })) << "the launched text was not emptied";
  expectResponsive();
  outcome = "the launch succeeds once the clipboard is free; the text is emptied after it";
  figure = "opened " + Milliseconds(launchedAfter) + " after the press";
}

TEST_F(ClipboardFaults, HeldOpenFor10s) {
  rowName = "clipboard held open by another program for 10 s";
  ASSERT_TRUE(start());
  const std::wstring copied = L"example.com/held-10s";
  e2e::SetClipboardText(copied);
  auto busy = std::make_unique<e2e::HeldClipboard>();
  ASSERT_TRUE(busy->held());
  const auto held = Clock::now();
  e2e::PressKeys({VK_CONTROL, '1'});
  // While the press waits for the clipboard the host answers nothing; it
  // answers again once the press has given up.
  const bool busyWithThePress = e2e::WaitUntil([&] { return !answers(100ms); }, 5s);
  const bool gaveUp = e2e::WaitUntil([&] { return answers(100ms); }, 9s);
  const auto gaveUpAfter = MillisecondsSince(held);
  e2e::WaitUntil([&] { return MillisecondsSince(held) >= 10000; }, 11s);  // the other program's 10 s
  const bool stillHeld = GetOpenClipboardWindow() != nullptr;
  busy.reset();

  EXPECT_TRUE(busyWithThePress) << "the press never waited for the clipboard";
  EXPECT_TRUE(gaveUp) << "the press did not give up while the clipboard was held";
  EXPECT_LT(gaveUpAfter, 10000);
  EXPECT_TRUE(stillHeld);
  ASSERT_TRUE(pressesHandled());
  EXPECT_TRUE(BrowserStub::Addresses().empty()) << "the press opened something after all";
  EXPECT_TRUE(boxesTitled(kLaunchErrorTitle).empty());
  EXPECT_EQ(e2e::ClipboardText(), copied) << "the copied text was lost";
  expectResponsive();
  expectOnlyTheResponsivePressOpened();
  outcome = "the press gives up while the clipboard is held: nothing opened, nothing emptied, no message";
  figure = "host busy " + Milliseconds(gaveUpAfter) + " from the press";
}

struct ContentCase {
  const char* name;
  std::vector<ClipboardBlock> blocks;
  std::optional<std::string> opened;  // nothing: nothing may open; empty: the clipboard's text as read back
  UINT keptFormat;                    // a format that must still be there when nothing opened
  const char* outcome;
};

std::vector<ContentCase> ContentCases() {
  const std::wstring withNul(L"example.com/before\0evil.example/after", 37);
  return {
      {"clipboard text without a terminating NUL in its block",
       {{CF_UNICODETEXT, Utf16Bytes(L"example.com/no-terminator")}},
       "",
       0,
       "what the system hands over opens, nothing beyond the block (Wine 8.0 ends the block with a NUL in place "
       "of its last character, so the address lacks the final \"r\")"},
      {"clipboard text with an embedded NUL",
       {{CF_UNICODETEXT, Utf16Bytes(withNul + L'\0')}},
       "http://example.com/before",
       0,
       "the text up to the first NUL opens; what follows never reaches the shell"},
      {"clipboard holding a picture only",
       {{CF_DIB, SmallPicture()}},
       std::nullopt,
       CF_DIB,
       "nothing opens, no message, the picture stays on the clipboard"},
      {"clipboard holding CF_TEXT only",
       {{CF_TEXT, std::string("example.com/ansi-only", 22)}},
       "http://example.com/ansi-only",
       0,
       "the system's Unicode form of the ANSI text opens"},
  };
}

class ClipboardContents : public ClipboardFaults, public ::testing::WithParamInterface<ContentCase> {};

TEST_P(ClipboardContents, ArePressedOn) {
  const ContentCase& row = GetParam();
  rowName = row.name;
  ASSERT_TRUE(start());
  ASSERT_TRUE(PutOnClipboard(row.blocks));
  const std::string handedOver = e2e::Narrow(e2e::ClipboardText().value_or(L""));
  const auto pressed = Clock::now();
  e2e::PressKeys({VK_CONTROL, '1'});
  if (row.opened) {
    ASSERT_TRUE(e2e::WaitUntil([] { return BrowserStub::Addresses().size() == 1; }, 30s)) << "nothing opened";
    EXPECT_EQ(BrowserStub::Addresses().front(), row.opened->empty() ? "http://" + handedOver : *row.opened);
    EXPECT_TRUE(e2e::WaitUntil([] { return e2e::ClipboardText() == L""; })) << "not emptied after the launch";
    figure = "opened \"" + BrowserStub::Addresses().front() + "\" after " + Milliseconds(MillisecondsSince(pressed));
  } else {
    ASSERT_TRUE(pressesHandled());
    EXPECT_TRUE(BrowserStub::Addresses().empty());
    EXPECT_TRUE(boxesTitled(kLaunchErrorTitle).empty() && boxesTitled(L"Hoplark").empty()) << "a message came";
    EXPECT_TRUE(e2e::ClipboardHasFormat(row.keptFormat)) << "what the user copied is gone";
    figure = "0 addresses opened";
  }
  expectResponsive();
  if (!row.opened) expectOnlyTheResponsivePressOpened();
  outcome = row.outcome;
}

INSTANTIATE_TEST_SUITE_P(Faults, ClipboardContents, ::testing::ValuesIn(ContentCases()));

TEST_F(ClipboardFaults, ASecondPressWhileTheLaunchErrorIsUp) {
  rowName = "second hotkey press while \"Error Launching Browser\" is up";
  ASSERT_TRUE(start());
  BrowserStub::Unregister();
  e2e::SetClipboardText(L"example.com/re-entry");
  e2e::PressKeys({VK_CONTROL, '1'});
  ASSERT_TRUE(waitForBox(kLaunchErrorTitle));
  e2e::PressKeys({VK_CONTROL, '1'});
  // The box's own message loop hands the second press to a nested launch of
  // the same text, which is still on the clipboard and fails the same way.
  const bool nested = e2e::WaitUntil([&] { return boxesTitled(kLaunchErrorTitle).size() == 2; }, 30s);
  const auto boxes = boxesTitled(kLaunchErrorTitle).size();
  EXPECT_TRUE(nested) << "boxes: " << boxes;
  EXPECT_EQ(e2e::ClipboardText(), L"example.com/re-entry") << "emptied while a box was up";
  // Answered innermost first, as a user would see them stacked.
  for (int round = 0; round < 4 && !boxesTitled(kLaunchErrorTitle).empty(); ++round) {
    const auto open = boxesTitled(kLaunchErrorTitle);
    for (auto box = open.rbegin(); box != open.rend(); ++box) e2e::PressDialogButton(*box, IDOK);
    e2e::WaitUntil([&] { return boxesTitled(kLaunchErrorTitle).size() < open.size(); }, 15s);
  }
  ASSERT_TRUE(e2e::WaitUntil([&] { return boxesTitled(kLaunchErrorTitle).empty(); }));
  BrowserStub::Register();
  EXPECT_TRUE(e2e::WaitUntil([] { return e2e::ClipboardText() == L""; })) << "the failed text was not emptied";
  EXPECT_TRUE(BrowserStub::Addresses().empty());
  expectResponsive();
  outcome = "the second press runs nested inside the first box and shows a second box; both answered, the text "
            "is emptied once, the program goes on";
  figure = std::to_string(boxes) + " boxes at once";
}

TEST_F(ClipboardFaults, ABurstOf50PressesWithChangingTexts) {
  rowName = "burst of 50 presses with changing clipboard texts";
  ASSERT_TRUE(start());
  std::set<std::string> burst;
  const auto began = Clock::now();
  for (int i = 0; i < 50; ++i) {
    const std::string text = "example.com/burst/" + std::to_string(i);
    burst.insert("http://" + text);
    e2e::SetClipboardText(e2e::Widen(text));
    e2e::PressKeys({VK_CONTROL, '1'});
  }
  // The last text stays on the clipboard until a press opens it and empties
  // the clipboard; presses still queued then find the empty text. A text
  // copied afterwards proves the program still launches (a queued press of
  // the burst may be the one that opens it).
  ASSERT_TRUE(e2e::WaitUntil([] { return e2e::ClipboardText() == L""; }, 300s)) << "the last text was never taken";
  ASSERT_TRUE(hoplark->waitUntilReady());
  const auto opensTheEnd = [] {
    const auto addresses = BrowserStub::Addresses();
    return std::find(addresses.begin(), addresses.end(), "http://example.com/burst/end") != addresses.end();
  };
  e2e::SetClipboardText(L"example.com/burst/end");
  e2e::PressKeys({VK_CONTROL, '1'});
  ASSERT_TRUE(e2e::WaitUntil(opensTheEnd, 300s)) << "the text copied after the burst was never opened";
  const auto seconds = MillisecondsSince(began);

  std::map<std::string, int> opened;
  for (const auto& address : BrowserStub::Addresses()) ++opened[address];
  EXPECT_EQ(opened["http://example.com/burst/end"], 1) << "the text copied after the burst opened twice";
  opened.erase("http://example.com/burst/end");
  int twice = 0;
  for (const auto& [address, times] : opened) {
    EXPECT_TRUE(burst.count(address)) << "opened what was never copied: " << address;
    EXPECT_EQ(times, 1) << address << " opened more than once";
    if (times > 1) ++twice;
  }
  EXPECT_TRUE(opened.count("http://example.com/burst/49")) << "the last text was emptied without being opened";
  expectResponsive();
  outcome = "each text opened at most once, nothing opened that was not copied, no crash";
  figure = std::to_string(opened.size()) + " of 50 texts opened, " + std::to_string(twice) + " twice, in " +
           Milliseconds(seconds);
}

}  // namespace
}  // namespace hoplark::faults
