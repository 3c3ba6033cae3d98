// A long run: launches, menu openings, editor and About cycles, with what
// the process holds measured after a warm-up and at the end.
#include <cstdio>

#include "fault_fixture.h"
#include "process_usage.h"
#include "support/tray_menu.h"

namespace hoplark::faults {
namespace {

using e2e::BrowserStub;

// Growth allowed between the measure after the warm-up and the one at the
// end: Wine's own caches and heaps move by a few handles and some hundred
// KiB; a leak of one handle or 1 KiB per launch would exceed these.
constexpr long long kHandleNoise = 16;
constexpr long long kWindowNoise = 0;
constexpr long long kGuiObjectNoise = 16;
constexpr long long kPrivateBytesNoise = 1 << 20;

struct Counts {
  int launches, menus, editorCycles, aboutCycles;
};

class LongRun : public FaultTest {
 protected:
  void launch(int number) {
    const std::string text = "example.com/long-run/" + std::to_string(number);
    ASSERT_TRUE(launches(e2e::Widen(text), "http://" + text)) << "launch " << number;
  }
  // Two tray clicks closer than the double-click time would make one.
  void awayFromTheLastClick() {
    const auto apart = std::chrono::milliseconds(GetDoubleClickTime() + 100);
    e2e::WaitUntil([&] { return Clock::now() - lastTrayClick_ > apart; }, 5s);
    lastTrayClick_ = Clock::now();
  }
  void openAndCloseTheMenu() {
    awayFromTheLastClick();
    const HWND menu = e2e::OpenTrayMenu(id());
    ASSERT_TRUE(menu);
    const POINT closeMenu = e2e::TrayMenuItem(menu, 3, 0);  // "Close this Menu"
    ASSERT_GE(closeMenu.x, 0);
    e2e::ClickAt(closeMenu, false);
    ASSERT_TRUE(e2e::WaitUntil([&] { return !IsWindowVisible(menu); }));
    ASSERT_TRUE(hoplark->waitUntilReady());
  }
  void editorCycle() {
    awayFromTheLastClick();
    ASSERT_TRUE(e2e::ChooseTrayMenuItem(id(), 2, 0));  // "Set Hotkey"
    ASSERT_TRUE(e2e::WaitForEditorAtRest(id()));
    e2e::PressKeys({VK_ESCAPE});
    ASSERT_TRUE(e2e::WaitUntil([&] { return e2e::NoEditorShown(id()); }));
    ASSERT_TRUE(hoplark->waitUntilReady());
  }
  void aboutCycle() {
    awayFromTheLastClick();
    ASSERT_TRUE(e2e::ChooseTrayMenuItem(id(), 0, 0));  // "About Hoplark"
    HWND about = nullptr;
    ASSERT_TRUE(e2e::WaitUntil([&] {
      const auto windows = e2e::AboutWindows(id());
      about = windows.empty() ? nullptr : windows.front();
      return about != nullptr;
    }));
    e2e::ClickAt(e2e::CentreOf(e2e::ScreenRectOf(e2e::ButtonWithText(about, L"&Ok"))), false);
    ASSERT_TRUE(e2e::WaitUntil([&] { return !IsWindow(about); }));
    ASSERT_TRUE(hoplark->waitUntilReady());
  }
  void run(const Counts& counts, int& launched) {
    for (int i = 0; i < counts.launches && !HasFatalFailure(); ++i) launch(launched++);
    for (int i = 0; i < counts.menus && !HasFatalFailure(); ++i) openAndCloseTheMenu();
    for (int i = 0; i < counts.editorCycles && !HasFatalFailure(); ++i) editorCycle();
    for (int i = 0; i < counts.aboutCycles && !HasFatalFailure(); ++i) aboutCycle();
  }
  ProcessUsage settledUsage() {
    EXPECT_TRUE(answers(30s));
    return MeasureUsage(id());
  }

 private:
  Clock::time_point lastTrayClick_ = Clock::now();
};

long long Growth(std::size_t before, std::size_t after) {
  return static_cast<long long>(after) - static_cast<long long>(before);
}

TEST_F(LongRun, LaunchesMenusEditorAndAboutCycles) {
  const Counts counts = FullRun() ? Counts{1000, 100, 50, 50} : Counts{100, 10, 5, 5};
  rowName = "long run: " + std::to_string(counts.launches) + " launches, " + std::to_string(counts.menus) +
            " menus, " + std::to_string(counts.editorCycles) + " editor and " + std::to_string(counts.aboutCycles) +
            " About cycles";
  ASSERT_TRUE(start());
  int launched = 0;
  run({10, 2, 1, 1}, launched);  // warm-up: first-use caches and lazily made windows
  ASSERT_FALSE(HasFatalFailure());
  const ProcessUsage before = settledUsage();
  const auto began = Clock::now();
  run(counts, launched);
  ASSERT_FALSE(HasFatalFailure());
  const auto took = MillisecondsSince(began);
  const ProcessUsage after = settledUsage();

  const auto handles = Growth(before.handles, after.handles);
  const auto windows = Growth(before.windows, after.windows);
  const auto gdi = Growth(before.gdiObjects, after.gdiObjects);
  const auto user = Growth(before.userObjects, after.userObjects);
  const auto privateBytes = Growth(before.privateBytes, after.privateBytes);
  EXPECT_GT(before.handles, 0u) << "the handle count could not be read";
  EXPECT_GT(before.privateBytes, 0u) << "the private memory could not be read";
  EXPECT_LE(handles, kHandleNoise);
  EXPECT_LE(windows, kWindowNoise);
  EXPECT_LE(gdi, kGuiObjectNoise);
  EXPECT_LE(user, kGuiObjectNoise);
  EXPECT_LE(privateBytes, kPrivateBytesNoise);
  EXPECT_EQ(BrowserStub::Addresses().size(), static_cast<std::size_t>(launched));
  expectResponsive();

  outcome = "no growth beyond noise (handles +" + std::to_string(kHandleNoise) + ", windows +" +
            std::to_string(kWindowNoise) + ", GDI/USER +" + std::to_string(kGuiObjectNoise) + ", private +" +
            std::to_string(kPrivateBytesNoise / 1024) + " KiB); every launch opened once";
  figure = "before: " + Describe(before) + "; after: " + Describe(after) + "; " + Milliseconds(took);
  std::printf("long run: before %s\nlong run: after  %s\n", Describe(before).c_str(), Describe(after).c_str());
}

}  // namespace
}  // namespace hoplark::faults
