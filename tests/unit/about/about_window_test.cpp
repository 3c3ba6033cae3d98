#include "about/about_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fakes/fake_about_window_view.h"

namespace hoplark::about {
namespace {

using Calls = std::vector<std::string>;

// A 1024 x 768 screen at 15 twips a pixel.
constexpr float kScreenWidth = 15360;
constexpr float kScreenHeight = 11520;

class AboutWindowTest : public ::testing::Test {
 protected:
  AboutWindowTest() { values.gblVersion = "2.7.1"; }

  fakes::CallLog log;
  fakes::FakeAboutWindowView view{log};
  host::ProcessValues values;
  AboutWindow about{view, values, CenteredOnScreen(kScreenWidth, kScreenHeight),
                    [this] { log.add("check for updates"); }};
};

TEST_F(AboutWindowTest, OpensCentredAtFullSizeWithTheVersionAndOkClosesIt) {
  view.whileModal = [this] {
    EXPECT_EQ(view.width(), 6975);
    EXPECT_EQ(view.height(), 5790);
    EXPECT_EQ(view.versionText, "Version 2.7.1");
    EXPECT_TRUE(view.okVisible && view.updateVisible);
    about.onOkClick();
  };
  about.showModal();
  EXPECT_EQ(log.calls, (Calls{"create", "move 4192 2865", "default pointer", "version \"Version 2.7.1\"",
                              "repaint btnOk", "show modal", "default pointer", "destroy"}));
  EXPECT_FALSE(about.isLoaded());
}

TEST_F(AboutWindowTest, EachOpeningMakesANewWindowAndEveryActivationSetsTheVersion) {
  view.whileModal = [this] {
    values.gblVersion = "3.0.0";  // as if another build: the label follows the value
    about.onActivate();
    about.onOkClick();
  };
  about.showModal();
  EXPECT_EQ(view.versionText, "Version 3.0.0");
  log.calls.clear();
  about.showModal();
  EXPECT_EQ(log.calls.front(), "create");
  EXPECT_EQ(log.calls.back(), "destroy");
}

TEST_F(AboutWindowTest, TheUpdateButtonRunsTheCheckAndTheWindowStaysOpen) {
  view.whileModal = [this] {
    about.onUpdateClick();
    EXPECT_TRUE(about.isLoaded());
    EXPECT_TRUE(view.exists);
    about.onOkClick();
  };
  about.showModal();
  EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "check for updates"), 1);
  EXPECT_FALSE(view.exists);
}

TEST_F(AboutWindowTest, AClickWhileTheCheckWaitsForTheUserStartsNoSecondCheck) {
  int checks = 0;
  AboutWindow* window = nullptr;
  AboutWindow reentered{view, values, CenteredOnScreen(kScreenWidth, kScreenHeight), [&] {
                          ++checks;
                          window->onUpdateClick();  // pressed again while a question is up
                        }};
  window = &reentered;
  view.whileModal = [&] {
    reentered.onUpdateClick();
    reentered.onUpdateClick();  // and again once the first check is over
    reentered.onOkClick();
  };
  reentered.showModal();
  EXPECT_EQ(checks, 2);
}

TEST_F(AboutWindowTest, EscapeActsAsOkAndNoOtherKeyDoesAnything) {
  view.whileModal = [this] {
    for (const unsigned key : {13u, 32u, 79u, 85u, 0x70u}) {  // Enter, space, O, U, F1
      EXPECT_FALSE(about.onKeyDown(key));
    }
    EXPECT_TRUE(view.exists);
    EXPECT_TRUE(about.onKeyDown(kEscapeKey));
  };
  about.showModal();
  EXPECT_FALSE(view.exists);
}

TEST_F(AboutWindowTest, OnlyTheModalWindowIsBroughtToTheForeground) {
  about.bringToForeground();  // nothing open
  about.prepareSplash();
  about.showModeless();
  log.calls.clear();
  about.bringToForeground();  // the splash leaves the focus alone
  EXPECT_TRUE(log.calls.empty());
  about.unload();

  view.whileModal = [this] {
    log.calls.clear();
    about.bringToForeground();
    EXPECT_EQ(log.calls, Calls{"to foreground"});
    about.onOkClick();
  };
  about.showModal();
  log.calls.clear();
  about.bringToForeground();
  EXPECT_TRUE(log.calls.empty());
}

TEST_F(AboutWindowTest, TheSplashIsShortenedWithoutButtonsAndKeepsTheCentredTop) {
  about.prepareSplash();
  EXPECT_EQ(log.calls, (Calls{"create", "move 4192 2865", "default pointer", "caption \"\"", "height 4720",
                              "hide btnOk", "hide btnVisitOfficialWebSite"}));
  EXPECT_EQ(view.top(), (kScreenHeight - 5790) / 2);
  EXPECT_EQ(view.height(), 4720);

  log.calls.clear();
  about.showModeless();
  EXPECT_EQ(log.calls, (Calls{"version \"Version 2.7.1\"", "repaint btnOk", "show without activating"}));

  // Nothing reaches the hidden buttons, and the tray cannot open the window
  // modally over the splash.
  log.calls.clear();
  EXPECT_FALSE(about.onKeyDown(kEscapeKey));
  about.onOkClick();
  about.onUpdateClick();
  about.showModal();
  EXPECT_TRUE(log.calls.empty());

  about.unload();
  EXPECT_EQ(log.calls, Calls{"destroy"});
  EXPECT_FALSE(about.isLoaded());
}

TEST_F(AboutWindowTest, AnOpeningAfterTheSplashHasBothButtonsAgain) {
  about.prepareSplash();
  about.showModeless();
  about.unload();
  view.whileModal = [this] {
    EXPECT_EQ(view.height(), 5790);
    EXPECT_TRUE(about.onKeyDown(kEscapeKey));
  };
  about.showModal();
  EXPECT_FALSE(view.exists);
}

}  // namespace
}  // namespace hoplark::about
