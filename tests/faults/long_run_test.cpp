// A long run: launches, menu openings, editor and About cycles, with what
// the process holds measured after a warm-up and at the end.
#include <cstdio>
#include <filesystem>

#include "fault_fixture.h"
#include "process_usage.h"
#include "support/tray_menu.h"

namespace hoplark::faults {
namespace {

using e2e::BrowserStub;

// Growth allowed between the measure after the warm-up and the one at the
// end: Wine's own caches and heaps move by a few handles and some tens of
// KiB; in the full run a leak of one handle per 60 operations or of 1 KiB
// per launch exceeds these. Wine 8.0 answers 0 for another process's GDI
// and USER objects, so the count of its windows stands in for the USER
// objects that matter here.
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
    const auto before = BrowserStub::Addresses().size();
    if (launches(e2e::Widen(text), "http://" + text)) return;
    // Say what was seen, then press once more and go on: the run measures
    // to its end, and every press that opened nothing is counted.
    const auto onClipboard = e2e::ClipboardText();
    const bool answering = answers(5s);
    ++lostPresses_;
    ADD_FAILURE() << "launch " << number << " opened nothing within 30 s; the clipboard holds \""
                  << e2e::Narrow(onClipboard.value_or(L"(no text)")) << "\", the host "
                  << (answering ? "answers" : "does not answer") << ", addresses opened: "
                  << BrowserStub::Addresses().size() - before;
    if (BrowserStub::Addresses().size() > before) return;
    e2e::PressKeys({VK_CONTROL, '1'});
    ASSERT_TRUE(e2e::WaitUntil([&] { return BrowserStub::Addresses().size() > before; }, 30s))
        << "a second press did not open it either";
  }
  int lostPresses_ = 0;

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
    const POINT closeMenu = e2e::TrayMenuItem(menu, host::MenuCommand::CloseMenu);
    ASSERT_GE(closeMenu.x, 0);
    e2e::ClickAt(closeMenu, false);
    ASSERT_TRUE(e2e::WaitUntil([&] { return !IsWindowVisible(menu); }));
    ASSERT_TRUE(hoplark->waitUntilReady());
  }
  void editorCycle() {
    awayFromTheLastClick();
    ASSERT_TRUE(e2e::ChooseTrayMenuItem(id(), host::MenuCommand::SetHotkey));
    ASSERT_TRUE(e2e::WaitForEditorAtRest(id()));
    e2e::PressKeys({VK_ESCAPE});
    ASSERT_TRUE(e2e::WaitUntil([&] { return e2e::NoEditorShown(id()); }));
    ASSERT_TRUE(hoplark->waitUntilReady());
  }
  void aboutCycle() {
    awayFromTheLastClick();
    ASSERT_TRUE(e2e::ChooseTrayMenuItem(id(), host::MenuCommand::About));
    const HWND about = e2e::WaitForAboutWindow(id());
    ASSERT_TRUE(about);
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
    return MeasureUsage(hoplark->handle(), id());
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
  // A copy of the program without its two sounds: the first sound brings in
  // the system's audio stack (a hidden window, a thread, about 1 MiB), which
  // under Wine may finish loading well after the warm-up that played it and
  // would read as growth. What is measured is then the program's own.
  const std::filesystem::path program = L"C:\\HoplarkTest\\LongRun";
  std::error_code ignored;
  std::filesystem::remove_all(program, ignored);
  std::filesystem::copy(e2e::ProgramFolder(), program, std::filesystem::copy_options::recursive);
  std::filesystem::remove(program / L"message2.wav", ignored);
  std::filesystem::remove(program / L"ClickBg.wav", ignored);
  hoplark = std::make_unique<e2e::HoplarkProcess>(program / L"hoplark.exe");
  ASSERT_TRUE(e2e::WaitUntilStartUpIsOver(*hoplark));
  int launched = 0;
  run({10, 2, 1, 1}, launched);  // warm-up: first-use caches and lazily made windows
  ASSERT_FALSE(HasFatalFailure());
  const ProcessUsage before = settledUsage();
  const auto began = Clock::now();
  run(counts, launched);
  ASSERT_FALSE(HasFatalFailure());
  const auto took = MillisecondsSince(began);
  const ProcessUsage after = settledUsage();

  const auto handles = Growth(HandleFigure(before), HandleFigure(after));
  const auto windows = Growth(before.windows, after.windows);
  const auto gdi = Growth(before.gdiObjects, after.gdiObjects);
  const auto user = Growth(before.userObjects, after.userObjects);
  const auto privateBytes = Growth(PrivateMemoryFigure(before), PrivateMemoryFigure(after));
  EXPECT_GT(HandleFigure(before), 0u) << "the handle count could not be read";
  EXPECT_GT(PrivateMemoryFigure(before), 0u) << "the private memory could not be read";
  EXPECT_LE(handles, kHandleNoise);
  EXPECT_LE(windows, kWindowNoise);
  EXPECT_LE(gdi, kGuiObjectNoise);
  EXPECT_LE(user, kGuiObjectNoise);
  EXPECT_LE(privateBytes, kPrivateBytesNoise);
  const std::size_t opened = BrowserStub::Addresses().size();  // before the responsiveness probe adds one
  EXPECT_EQ(opened, static_cast<std::size_t>(launched));
  expectResponsive();

  // The outcome column holds the limits, the measured column what was
  // measured against them.
  outcome = "limits of growth: handles +" + std::to_string(kHandleNoise) + ", windows +" +
            std::to_string(kWindowNoise) + ", GDI and USER objects +" + std::to_string(kGuiObjectNoise) + ", " +
            PrivateMemoryFigureName(before) + " +" + std::to_string(kPrivateBytesNoise / 1024) +
            " KiB; every launch opens once";
  const auto fromTo = [](std::size_t first, std::size_t last, const char* unit) {
    return std::to_string(first) + " -> " + std::to_string(last) + unit + " (" +
           (last >= first ? "+" : "") + std::to_string(Growth(first, last)) + ")";
  };
  figure = "handles " + fromTo(HandleFigure(before), HandleFigure(after), "") + ", windows " +
           fromTo(before.windows, after.windows, "") + ", " + PrivateMemoryFigureName(before) + " " +
           fromTo(PrivateMemoryFigure(before) / 1024, PrivateMemoryFigure(after) / 1024, " KiB") +
           ", working set " + fromTo(before.workingSetBytes / 1024, after.workingSetBytes / 1024, " KiB") +
           (before.gdiObjects == 0 && before.userObjects == 0
                ? std::string(", GDI and USER objects not measurable (0 under Wine)")
                : ", GDI " + fromTo(before.gdiObjects, after.gdiObjects, "") + ", USER " +
                      fromTo(before.userObjects, after.userObjects, "")) +
           "; " + std::to_string(opened) + " addresses opened for " + std::to_string(launched) +
           " launches (warm-up included), " + std::to_string(lostPresses_) +
           " presses opened nothing at first; " + Milliseconds(took);
  std::printf("long run: before %s\nlong run: after  %s\n", Describe(before).c_str(), Describe(after).c_str());
}

}  // namespace
}  // namespace hoplark::faults
