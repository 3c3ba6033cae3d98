/*
 * Pins down the pages of the updater's window as data. Functions build a PageLayout for each state
 * of the run, ActionOf turns a pressed button into an action for that layout, and ButtonLabel
 * gives the button's text. Tables hold the expected values, and loops then check rules that span
 * pages, such as a focus that lies on a shown button. The remaining tests cover the two bars,
 * measured in thousandths: one follows the bytes received, the other the milliseconds elapsed.
 */
#include "renew/renew_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hoplark::renew {
namespace {

// One row pairs a built layout with what it must offer. An empty defaultButton means that the page
// has no button for Enter, and escape is the action expected from Esc.
struct PageCase {
  const char* name;
  PageLayout layout;
  std::vector<PageButton> buttons;
  std::optional<PageButton> defaultButton;
  PageAction escape;
};

// Turns the layout's flags into a list. The index of a flag is the value of its PageButton, so the
// result follows the enum's order and the expected lists must be written in that order too.
std::vector<PageButton> Shown(const PageLayout& layout) {
  std::vector<PageButton> shown;
  for (std::size_t i = 0; i < kPageButtonCount; ++i) {
    if (layout.buttons[i]) shown.push_back(static_cast<PageButton>(i));
  }
  return shown;
}

TEST(RenewPagesTest, EachPageHasItsButtonsItsEnterAndItsEscape) {
  const std::vector<PageCase> pages{
      {"checking", CheckingPage(), {PageButton::Cancel}, std::nullopt, PageAction::CancelWork},
      {"offer", OfferPage("1.0.0", "1.2.0"), {PageButton::Install, PageButton::NotNow}, PageButton::Install,
       PageAction::AnswerNotNow},
      {"portable copy", PortableNotesPage("1.0.0", "1.2.0"), {PageButton::OpenPage, PageButton::Close},
       PageButton::OpenPage, PageAction::Dismiss},
      {"downloading", DownloadingPage(), {PageButton::Cancel}, std::nullopt, PageAction::CancelWork},
      // Setup runs: nothing may stop it half-way, not even the close box.
      {"installing", InstallingPage(), {}, std::nullopt, PageAction::None},
      {"ending with the history", EndingPage("Offline.", true), {PageButton::OpenPage, PageButton::Close},
       PageButton::Close, PageAction::Dismiss},
      {"ending without", EndingPage("Hoplark 1.0.0 is up to date.", false), {PageButton::Close}, PageButton::Close,
       PageAction::Dismiss},
  };
  for (const auto& page : pages) {
    SCOPED_TRACE(page.name);
    // The lists are compared whole, so a button too many fails just as a lacking one does.
    EXPECT_EQ(Shown(page.layout), page.buttons);
    EXPECT_EQ(page.layout.defaultButton, page.defaultButton);
    EXPECT_EQ(page.layout.onEscape, page.escape);
    // Only an explicit Install installs.
    EXPECT_NE(page.layout.onEscape, PageAction::AnswerInstall);
    // The focus lands on a button the page shows, or on the window of a page without any.
    if (page.layout.focus) {
      EXPECT_TRUE(page.layout.buttons[static_cast<std::size_t>(*page.layout.focus)]);
    } else {
      EXPECT_TRUE(page.buttons.empty());
    }
    if (page.layout.defaultButton) {
      // The default button must be visible too, or Enter would stand for a choice the user cannot
      // see.
      EXPECT_TRUE(page.layout.buttons[static_cast<std::size_t>(*page.layout.defaultButton)]);
    }
    for (const auto button : page.buttons) EXPECT_FALSE(ButtonLabel(page.layout, button).empty());
  }
}

TEST(RenewPagesTest, ButtonsDoWhatTheySayAndAButtonAPageLacksDoesNothing) {
  const auto offer = OfferPage("1.0.0", "1.2.0");
  EXPECT_EQ(ActionOf(offer, PageButton::Install), PageAction::AnswerInstall);
  EXPECT_EQ(ActionOf(offer, PageButton::NotNow), PageAction::AnswerNotNow);
  // ActionOf goes by the buttons of the layout it is given. The same OpenPage acts on an ending
  // page built with true and does nothing on one built with false, as the lines below show.
  EXPECT_EQ(ActionOf(offer, PageButton::OpenPage), PageAction::None);
  EXPECT_EQ(ActionOf(CheckingPage(), PageButton::Install), PageAction::None) << "a late click on a hidden Install";
  EXPECT_EQ(ActionOf(CheckingPage(), PageButton::Cancel), PageAction::CancelWork);
  EXPECT_EQ(ActionOf(EndingPage("x", true), PageButton::OpenPage), PageAction::OpenPage);
  EXPECT_EQ(ActionOf(EndingPage("x", false), PageButton::OpenPage), PageAction::None);
  EXPECT_EQ(ActionOf(InstallingPage(), PageButton::Cancel), PageAction::None);
}

TEST(RenewPagesTest, TextsNameTheVersionsAndEveryAccessKeyIsItsPagesOwn) {
  EXPECT_EQ(OfferPage("1.0.0", "1.2.0").heading, "Hoplark 1.2.0 is available. You have Hoplark 1.0.0.");
  EXPECT_EQ(EndingPage("Hoplark 1.0.0 is up to date.", false).heading, "Hoplark 1.0.0 is up to date.");
  // The same button carries a different label on the ending page and on the portable page, which
  // is why ButtonLabel needs the layout as well as the button.
  EXPECT_EQ(ButtonLabel(EndingPage("x", true), PageButton::OpenPage), "Open the release &history");
  EXPECT_EQ(ButtonLabel(PortableNotesPage("1", "2"), PageButton::OpenPage), "Open the &download page");
  // These are the layouts with two buttons; the others have one at most, so no two access keys can
  // clash there.
  for (const auto& layout : {OfferPage("1", "2"), PortableNotesPage("1", "2"), EndingPage("x", true)}) {
    std::string keys;
    for (const auto button : Shown(layout)) {
      const auto label = ButtonLabel(layout, button);
      const auto amp = label.find('&');
      // A label without an ampersand has no access key and cannot clash.
      if (amp == std::string::npos) continue;
      // Windows does not tell Alt+H from Alt+h, so the keys are compared in lower case: "Open the
      // release &history" yields h. The cast to unsigned char is needed because tolower is
      // undefined for negative values.
      const char key = static_cast<char>(std::tolower(static_cast<unsigned char>(label[amp + 1])));
      EXPECT_EQ(keys.find(key), std::string::npos) << "two buttons answer Alt+" << key;
      keys += key;
    }
  }
}

TEST(RenewPagesTest, TheDownloadsProgressInWordsAndThousandths) {
  struct Case {
    std::uint64_t received, total;
    const char* text;
    int permille;
    const char* value;  // the bar's, for screen readers
  };
  // A megabyte is 1,000,000 bytes here. For 2,999,999 of 3,000,000 the megabytes round up to 3.0,
  // but the share is cut: 999.999 thousandths become 999, and the percentage 99. Beyond the total
  // the share stays at 1000 while the megabytes go on counting. A total of 0 must not be divided
  // by, so the share is 0 and the value text empty.
  const Case cases[] = {
      {0, 3'000'000, "Downloaded 0.0 MB of 3.0 MB (0 %)", 0, "0%"},
      {1'500'000, 3'000'000, "Downloaded 1.5 MB of 3.0 MB (50 %)", 500, "50%"},
      {2'999'999, 3'000'000, "Downloaded 3.0 MB of 3.0 MB (99 %)", 999, "99%"},  // never 100 % before the end
      {3'000'000, 3'000'000, "Downloaded 3.0 MB of 3.0 MB (100 %)", 1000, "100%"},
      {4'000'000, 3'000'000, "Downloaded 4.0 MB of 3.0 MB (100 %)", 1000, "100%"},
      {1'200'000, 0, "Downloaded 1.2 MB", 0, ""},  // the size is not known yet
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.received) + " of " + std::to_string(c.total));
    EXPECT_EQ(DownloadProgressText(c.received, c.total), c.text);
    EXPECT_EQ(ProgressPermille(c.received, c.total), c.permille);
    EXPECT_EQ(ProgressValueText(c.received, c.total), c.value);
  }
}

// Only while setup runs may the window hold off a log-off: an updater that
// is ended then leaves setup to finish with no one to start Hoplark again.
TEST(RenewPagesTest, OnlyTheInstallingPageHoldsOffTheEndOfTheSession) {
  // Every kind of page is listed, so a page that wrongly blocks the end of the session is caught
  // as well as an installing page that does not.
  const PageLayout pages[] = {CheckingPage(), OfferPage("1", "2"), PortableNotesPage("1", "2"), DownloadingPage(),
                              InstallingPage(), EndingPage("x", true)};
  for (const auto& page : pages) {
    SCOPED_TRACE(page.heading);
    if (page.page == RenewPage::Installing) {
      EXPECT_EQ(page.endOfSessionBlockedBecause, "Installing the new release of Hoplark.");
    } else {
      EXPECT_EQ(page.endOfSessionBlockedBecause, "");
    }
    // The bar either fills (the download) or moves (the wait for the network), never both.
    EXPECT_FALSE(page.showsActivity && page.showsProgress);
    EXPECT_EQ(page.showsActivity, page.page == RenewPage::Checking);
  }
}

TEST(RenewPagesTest, TheMovingBarSweepsInsideTheBarAndMovesOnlyWhenItCanBeSeen) {
  struct Case {
    std::uint64_t elapsedMs;
    BarSpan span;
  };
  // The figures fit a block 250 wide whose left edge goes from -250 to 1000 in 2000 ms and is
  // clipped to the bar. At 400 ms the edge is at -250 + 1250 * 400 / 2000 = 0, giving 0 to 250. At
  // 1800 ms it is at 875, and the right edge of 1125 is clipped to 1000. At 11000 ms five sweeps
  // are over and the sixth is half done.
  const Case cases[] = {
      {0, {0, 0}},                       // just before the left end
      {400, {0, 250}},                   // fully in
      {1000, {375, 625}},                // the middle at half the sweep
      {1800, {875, 1000}},               // at the right end
      {1999, {999, 1000}},               // leaving
      {2000 * 5 + 1000, {375, 625}},     // again and again
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.elapsedMs);
    EXPECT_EQ(ActivitySpan(c.elapsedMs), c.span);
  }
  // Two sweeps are walked frame by frame, so the jump from the right end back to the left is
  // covered too.
  for (std::uint64_t ms = 0; ms < 2 * kActivitySweepMs; ms += kActivityFrameMs) {
    const auto span = ActivitySpan(ms);
    EXPECT_LE(0, span.from);
    EXPECT_LE(span.from, span.to);
    EXPECT_LE(span.to, 1000);
  }
  // The still span must touch neither end, whereas the moving one may.
  const auto still = StillActivitySpan();
  EXPECT_LT(0, still.from);
  EXPECT_LT(still.to, 1000);

  // The bar moves when three things hold together: the page shows activity, the window can be
  // seen, and Windows allows animations. Each refusal below takes away one of them.
  EXPECT_TRUE(ActivityMoves(CheckingPage(), true, true));
  EXPECT_FALSE(ActivityMoves(CheckingPage(), false, true)) << "hidden or minimised";
  EXPECT_FALSE(ActivityMoves(CheckingPage(), true, false)) << "animations off in Windows";
  EXPECT_FALSE(ActivityMoves(DownloadingPage(), true, true));
  EXPECT_FALSE(ActivityMoves(EndingPage("x", false), true, true));
}

}  // namespace
}  // namespace hoplark::renew
