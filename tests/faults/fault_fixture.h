#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fault_table.h"
#include "support/about_window.h"
#include "support/browser_stub.h"
#include "support/desktop.h"
#include "support/editor_window.h"
#include "support/file_content.h"
#include "support/hoplark_process.h"
#include "support/program_folders.h"
#include "support/text.h"
#include "support/wait.h"

namespace hoplark::faults {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

inline constexpr UINT kTrayIconId = 1;
inline constexpr const char* kDefaultSettings = "[General]\r\nHotKey=| X  49\r\n";
inline constexpr const wchar_t* kLaunchErrorTitle = L"Error Launching Browser";
inline constexpr const wchar_t* kHotkeyNoticeTitle = L"Hoplark Hotkey";

inline long long MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Every fault case: a fresh program folder with the default settings, the
// stub browser as the http handler, and one row of the table at the end.
class FaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    e2e::InstallFreshProgram();
    e2e::WriteFile(e2e::SettingsFile(), kDefaultSettings);
    e2e::BrowserStub::Register();
    e2e::BrowserStub::ClearLog();
  }
  void TearDown() override {
    if (hoplark && hoplark->running() && !e2e::NoEditorShown(hoplark->id())) hoplark->terminate();
    hoplark.reset();
    e2e::BrowserStub::Register();
    // The shell invariant, whatever the case fed in.
    for (const auto& address : e2e::BrowserStub::Addresses()) {
      const std::string breach = e2e::ShellInvariantBreach(address);
      if (!breach.empty()) ADD_FAILURE() << "the shell was asked to open \"" << address << "\": " << breach;
    }
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    PrintRow(rowName.empty() ? std::string(test->test_suite_name()) + "." + test->name() : rowName, HasFailure(),
             outcome, figure);
  }

  // Starts Hoplark and waits until its splash is over.
  bool start() {
    hoplark = std::make_unique<e2e::HoplarkProcess>();
    return e2e::WaitUntilStartUpIsOver(*hoplark);
  }
  DWORD id() const { return hoplark->id(); }

  // The host has handled everything that reached it so far.
  bool answers(std::chrono::milliseconds limit = 1000ms) const {
    const HWND host = hoplark->hostWindow();
    DWORD_PTR ignored = 0;
    return host && SendMessageTimeoutW(host, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, static_cast<UINT>(limit.count()),
                                       &ignored) != 0;
  }

  // Copies `text`, presses Ctrl+1 and waits for the stub browser to be
  // started once more; true when it opened `address`.
  bool launches(const std::wstring& text, const std::string& address,
                std::chrono::milliseconds limit = 30s) {
    const auto before = e2e::BrowserStub::Addresses().size();
    e2e::SetClipboardText(text);
    // The copy is the test's own step: make sure it took before pressing.
    if (!e2e::WaitUntil([&] { return e2e::ClipboardText() == text; }, 5s)) {
      ADD_FAILURE() << "the test could not copy its text";
      return false;
    }
    e2e::PressKeys({VK_CONTROL, '1'});
    if (!e2e::WaitUntil([&] { return e2e::BrowserStub::Addresses().size() > before; }, limit)) return false;
    return e2e::BrowserStub::Addresses().back() == address;
  }

  // Alive and responsive: the host answers, its icon is there and a normal
  // address copied now is opened by the hotkey.
  void expectResponsive() {
    ASSERT_TRUE(hoplark->running()) << "Hoplark ended";
    ASSERT_TRUE(hoplark->waitUntilReady()) << "the host no longer answers";
    EXPECT_TRUE(e2e::TrayIconPresent(hoplark->hostWindow(), kTrayIconId)) << "no tray icon";
    EXPECT_TRUE(launches(L"example.com/alive", "http://example.com/alive")) << "the hotkey opens nothing";
    // The launch ends with the emptying, which can wait seconds in Wine's
    // clipboard sync: the launch is over once the text is gone.
    EXPECT_TRUE(e2e::WaitUntil([] { return e2e::ClipboardText() == L""; }, 30s)) << "the launched text stayed";
    EXPECT_TRUE(answers(30s));
  }

  std::optional<e2e::MessageBoxSeen> waitForBox(const wchar_t* title, std::chrono::milliseconds limit = 30s) {
    std::optional<e2e::MessageBoxSeen> box;
    e2e::WaitUntil([&] { return (box = e2e::FindMessageBox(id(), title)).has_value(); }, limit);
    return box;
  }
  // The message boxes with this title that the process shows now.
  std::vector<HWND> boxesTitled(const std::wstring& title) const {
    std::vector<HWND> boxes;
    for (const HWND window : e2e::WindowsOf(hoplark->id(), L"#32770")) {
      if (e2e::WindowTitle(window) == title) boxes.push_back(window);
    }
    return boxes;
  }
  bool answer(const e2e::MessageBoxSeen& box, int button) {
    e2e::PressDialogButton(box.window, button);
    return e2e::WaitUntil([&] { return !IsWindow(box.window); });
  }

  std::unique_ptr<e2e::HoplarkProcess> hoplark;
  // The row of the table: the case's name (the test's name when empty),
  // what happened and what was measured.
  std::string rowName;
  std::string outcome;
  std::string figure;
};

}  // namespace hoplark::faults
