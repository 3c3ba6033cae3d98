// The window made to own the release-age reminder's question and the
// updater's consent prompt before any other window of the program exists.
// Wine has no consent prompt; what Windows needs of its owner (a window of
// the foreground program) is shown here.
#include <gtest/gtest.h>

#include "platform/win32/services/win32_message_boxes.h"
#include "platform/win32/services/win32_prompt_owner.h"
#include "platform/win32/toolkit/windows_api.h"
#include "e2e/support/wait.h"

namespace hoplark::platform::win32 {
namespace {

TEST(PromptOwnerTest, IsAForegroundWindowOfNoSizeWithoutATaskbarButtonWhileItIsThere) {
  Win32PromptOwner owner;
  EXPECT_EQ(owner.handle(), nullptr);
  owner.make();
  const HWND window = owner.handle();
  ASSERT_NE(window, nullptr);
  owner.make();  // once is enough
  EXPECT_EQ(owner.handle(), window);

  EXPECT_TRUE(IsWindowVisible(window)) << "a hidden window cannot be the foreground window";
  EXPECT_TRUE(e2e::WaitUntil([&] { return GetForegroundWindow() == window; }));
  EXPECT_EQ(GetActiveWindow(), window) << "the shell's elevated start takes the active window as the owner";
  RECT bounds{};
  GetWindowRect(window, &bounds);
  EXPECT_EQ(bounds.right - bounds.left, 0);
  EXPECT_EQ(bounds.bottom - bounds.top, 0);
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_EXSTYLE);
  EXPECT_TRUE(style & WS_EX_TOOLWINDOW);
  EXPECT_FALSE(style & WS_EX_APPWINDOW);
  EXPECT_EQ(GetWindow(window, GW_OWNER), nullptr);

  // A box it owns gives the activation back to it when answered, so that the
  // consent prompt after the question still finds an owner.
  Win32MessageBoxes boxes([&owner] { return owner.handle(); });
  struct Answer {
    static void CALLBACK WhenTheBoxIsUp(HWND, UINT, UINT_PTR id, DWORD) {
      const HWND box = FindWindowW(L"#32770", L"Prompt owner test");
      if (!box) return;
      KillTimer(nullptr, id);
      PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
  };
  SetTimer(nullptr, 0, 50, &Answer::WhenTheBoxIsUp);  // runs in the box's own message loop
  boxes.show("Question", "Prompt owner test", MB_OK);
  EXPECT_EQ(GetActiveWindow(), window);

  owner.dismiss();
  EXPECT_EQ(owner.handle(), nullptr);
  EXPECT_FALSE(IsWindow(window));
}

}  // namespace
}  // namespace hoplark::platform::win32
