// The host against other programs: a hotkey taken before it starts, and a
// taskbar made anew while its menu or its About window is up.
#include "fault_fixture.h"
#include "support/tray_menu.h"

namespace hoplark::faults {
namespace {

using e2e::BrowserStub;

class HostFaults : public FaultTest {
 protected:
  // What an Explorer restart does: the icons go, then "TaskbarCreated" is
  // broadcast (Wine never sends it itself). The time until the icon is back.
  std::optional<long long> restartTheTaskbar() {
    const HWND host = hoplark->hostWindow();
    if (!e2e::DeleteTrayIcon(host, kTrayIconId) || e2e::TrayIconPresent(host, kTrayIconId)) return std::nullopt;
    const auto broadcast = Clock::now();
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0, SMTO_ABORTIFHUNG, 5000,
                        &ignored);
    if (!e2e::WaitUntil([&] { return e2e::TrayIconPresent(host, kTrayIconId); }, 30s)) return std::nullopt;
    return MillisecondsSince(broadcast);
  }
};

TEST_F(HostFaults, AHotkeyTakenBeforeStartAndReleasedLater) {
  rowName = "hotkey taken by another program before start, released later";
  auto other = std::make_unique<e2e::HeldHotkey>(MOD_CONTROL, '1');
  ASSERT_TRUE(other->held());
  hoplark = std::make_unique<e2e::HoplarkProcess>();
  const auto box = waitForBox(kHotkeyNoticeTitle, 60s);
  ASSERT_TRUE(box) << "no \"Hoplark Hotkey\" notice";
  ASSERT_TRUE(answer(*box, IDOK));
  ASSERT_TRUE(e2e::WaitUntil([&] { return e2e::AboutWindows(id()).empty(); }));
  ASSERT_TRUE(hoplark->waitUntilReady());
  EXPECT_TRUE(e2e::TrayIconPresent(hoplark->hostWindow(), kTrayIconId));

  other.reset();  // the other program lets it go
  e2e::SetClipboardText(L"example.com/not-yet");
  e2e::PressKeys({VK_CONTROL, '1'});
  const bool openedBeforeReload = e2e::WaitUntil([] { return !BrowserStub::Addresses().empty(); }, 3s);
  EXPECT_FALSE(openedBeforeReload) << "the host registered the hotkey by itself";
  EXPECT_EQ(e2e::ClipboardText(), L"example.com/not-yet");

  // The next load of the host registers it: Set Hotkey, then Cancel.
  ASSERT_TRUE(e2e::ChooseTrayMenuItem(id(), host::MenuCommand::SetHotkey));
  ASSERT_TRUE(e2e::WaitForEditorAtRest(id()));
  e2e::PressKeys({VK_ESCAPE});
  ASSERT_TRUE(e2e::WaitUntil([&] { return e2e::NoEditorShown(id()); }));
  EXPECT_FALSE(waitForBox(kHotkeyNoticeTitle, 2s)) << "a notice again";
  expectResponsive();
  outcome = "\"Hoplark Hotkey\" notice at start; after the release the hotkey stays dead until the host loads "
            "again (Set Hotkey, then Ok or Cancel), which registers it";
  figure = openedBeforeReload ? "launched before the reload" : "0 launches before the reload, 1 after";
}

TEST_F(HostFaults, ATaskbarRestartWhileTheMenuIsOpen) {
  rowName = "Explorer restart while the tray menu is open";
  ASSERT_TRUE(start());
  const HWND menu = e2e::OpenTrayMenu(id());
  ASSERT_TRUE(menu);
  ASSERT_GE(e2e::TrayMenuItem(menu, host::MenuCommand::About).x, 0) << "the menu did not show its items";
  const auto back = restartTheTaskbar();
  ASSERT_TRUE(back) << "the icon did not come back";
  e2e::ClickAt({100, 100}, false);  // away from the menu: it closes
  ASSERT_TRUE(e2e::WaitUntil([&] { return !IsWindowVisible(menu); }));
  expectResponsive();
  outcome = "the icon comes back while the menu is up; the menu closes normally, the program goes on";
  figure = "icon back " + Milliseconds(*back) + " after the broadcast";
}

TEST_F(HostFaults, ATaskbarRestartWhileTheAboutWindowIsOpen) {
  rowName = "Explorer restart while the About window is open";
  ASSERT_TRUE(start());
  ASSERT_TRUE(e2e::ChooseTrayMenuItem(id(), host::MenuCommand::About));
  const HWND about = e2e::WaitForAboutWindow(id());
  ASSERT_TRUE(about);
  const auto back = restartTheTaskbar();
  ASSERT_TRUE(back) << "the icon did not come back";
  EXPECT_TRUE(IsWindowVisible(about));
  e2e::ClickAt(e2e::CentreOf(e2e::ScreenRectOf(e2e::ButtonWithText(about, L"&Ok"))), false);
  ASSERT_TRUE(e2e::WaitUntil([&] { return !IsWindow(about); }));
  expectResponsive();
  outcome = "the icon comes back while the About window is up; the window closes by Ok, the program goes on";
  figure = "icon back " + Milliseconds(*back) + " after the broadcast";
}

}  // namespace
}  // namespace hoplark::faults
