#include "about/about_window_win32.h"

#include <gtest/gtest.h>

#include <string>

#include "about/about_window.h"
#include "about/about_window_design.h"
#include "program/process_values.h"
#include "platform/win32/windowing/dpi.h"
#include "platform/win32/services/win32_modal_loop.h"

namespace hoplark::about {
namespace {

using platform::win32::TwipsToPixels;

constexpr std::size_t kVersion = 3;
constexpr std::size_t kOk = 7;
constexpr std::size_t kUpdate = 8;
constexpr std::size_t kLegalNoticeLabel = 6;
static_assert(kAboutControls[kVersion].name == "lblVersion" && kAboutControls[kOk].name == "btnOk" &&
              kAboutControls[kUpdate].name == "btnVisitOfficialWebSite" &&
              kAboutControls[kLegalNoticeLabel].name == "Label3");

class AboutWindowWin32Test : public ::testing::Test {
 protected:
  AboutWindowWin32Test() { values.gblVersion = "2.7.1"; }
  void SetUp() override { view.attach(logic); }

  HWND control(std::size_t index) const {
    return GetDlgItem(view.handle(), AboutWindowWin32::kFirstControlId + static_cast<int>(index));
  }
  // A control's place in the window's client area, in pixels.
  RECT placeOf(std::size_t index) const {
    RECT bounds{};
    GetWindowRect(control(index), &bounds);
    MapWindowPoints(nullptr, view.handle(), reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
  }
  RECT outer() const {
    RECT bounds{};
    GetWindowRect(view.handle(), &bounds);
    return bounds;
  }
  // A key as the program's loops hand it over: through the dialog keys.
  bool dialogKey(UINT message, WPARAM key) {
    MSG msg{GetFocus() ? GetFocus() : view.handle(), message, key, message == WM_SYSCHAR ? (1 << 29) : 0};
    return IsDialogMessageW(view.handle(), &msg) != FALSE;
  }
  void expectDesignedPlace(std::size_t index, UINT dpi) {
    const AboutControl& design = kAboutControls[index];
    const RECT place = placeOf(index);
    EXPECT_EQ(place.left, TwipsToPixels(design.left, dpi)) << design.name;
    EXPECT_EQ(place.top, TwipsToPixels(design.top, dpi)) << design.name;
    if (!design.sizedToText) {
      EXPECT_EQ(place.right - place.left, TwipsToPixels(design.width, dpi)) << design.name;
      EXPECT_EQ(place.bottom - place.top, TwipsToPixels(design.height, dpi)) << design.name;
    }
  }

  // The room a wrapping label's text takes, laid out as the static control
  // lays it out: in its own font, broken at words within its width.
  SIZE wrappedTextSize(std::size_t index) const {
    const HWND label = control(index);
    RECT client{};
    GetClientRect(label, &client);
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(label)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(label, text.data(), static_cast<int>(text.size()))));
    const HDC dc = GetDC(label);
    const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(label, WM_GETFONT, 0, 0)));
    RECT needed{0, 0, client.right, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &needed,
              DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    SelectObject(dc, previous);
    ReleaseDC(label, dc);
    return {needed.right - needed.left, needed.bottom - needed.top};
  }
  void expectWholeTextShown(std::size_t index) {
    RECT client{};
    GetClientRect(control(index), &client);
    const SIZE needed = wrappedTextSize(index);
    EXPECT_GT(needed.cy, 0);
    EXPECT_LE(needed.cx, client.right) << kAboutControls[index].name << ": a word is wider than the label";
    EXPECT_LE(needed.cy, client.bottom) << kAboutControls[index].name << ": the last lines are cut off";
  }

  host::ProcessValues values;
  platform::win32::Win32ModalLoop modalLoop;
  AboutWindowWin32 view{modalLoop};
  int checks = 0;
  AboutWindow logic{view, values, nullptr, [this] { ++checks; }};
};

TEST_F(AboutWindowWin32Test, LaysOutTheDesignAtTheWindowsDpiAndAgainWhenItChanges) {
  logic.load();
  ASSERT_TRUE(view.handle());
  const UINT dpi = platform::win32::DpiOfWindow(view.handle());
  EXPECT_EQ(outer().right - outer().left, TwipsToPixels(6975, dpi));
  EXPECT_EQ(outer().bottom - outer().top, TwipsToPixels(5790, dpi));
  for (std::size_t i = 1; i < kAboutControls.size(); ++i) expectDesignedPlace(i, dpi);

  view.setVersionText("Version 2.7.1");
  const RECT version = placeOf(kVersion);
  EXPECT_EQ(version.left, TwipsToPixels(1680, dpi)) << "the label sized to its text keeps its left edge";
  EXPECT_GT(version.right - version.left, 0);

  // The window moved to a monitor of twice the DPI.
  const UINT doubled = dpi * 2;
  const RECT suggested{10, 20, 10 + TwipsToPixels(6975, doubled), 20 + TwipsToPixels(5790, doubled)};
  SendMessageW(view.handle(), WM_DPICHANGED, MAKEWPARAM(doubled, doubled), reinterpret_cast<LPARAM>(&suggested));
  EXPECT_EQ(outer().left, 10);
  EXPECT_EQ(outer().right - outer().left, TwipsToPixels(6975, doubled));
  for (std::size_t i = 1; i < kAboutControls.size(); ++i) expectDesignedPlace(i, doubled);
  EXPECT_GT(placeOf(kVersion).bottom - placeOf(kVersion).top, version.bottom - version.top) << "the font grew";
  // Places and sizes are read in one unit for the whole screen (its DPI),
  // the unit the screen's own size is given in.
  EXPECT_NEAR(view.width(), platform::win32::PixelsToTwips(outer().right - outer().left, platform::win32::ScreenDpi()),
              15);
}

TEST_F(AboutWindowWin32Test, TheLegalNoticeFitsItsDesignedLabelAtAnyDpi) {
  logic.load();
  ASSERT_TRUE(view.handle());
  const UINT dpi = platform::win32::DpiOfWindow(view.handle());
  {
    SCOPED_TRACE("at the window's DPI");
    expectWholeTextShown(kLegalNoticeLabel);
  }
  for (const UINT other : {dpi * 5 / 4, dpi * 3 / 2, dpi * 2}) {
    SCOPED_TRACE("at DPI " + std::to_string(other));
    const RECT suggested{0, 0, TwipsToPixels(6975, other), TwipsToPixels(5790, other)};
    SendMessageW(view.handle(), WM_DPICHANGED, MAKEWPARAM(other, other), reinterpret_cast<LPARAM>(&suggested));
    expectWholeTextShown(kLegalNoticeLabel);
  }
}

TEST_F(AboutWindowWin32Test, PlacesAndSizesInTwipsRoundTrip) {
  logic.load();
  view.move(1440, 2880);
  EXPECT_NEAR(view.left(), 1440, 15);
  EXPECT_NEAR(view.top(), 2880, 15);
  view.setHeight(4720);
  EXPECT_NEAR(view.height(), 4720, 15);
  EXPECT_NEAR(view.top(), 2880, 15) << "the top edge stays";
  view.setLeft(720);
  EXPECT_NEAR(view.left(), 720, 15);
  EXPECT_NEAR(view.top(), 2880, 15);
}

TEST_F(AboutWindowWin32Test, AccessKeysAndEscapeActOnlyWhileTheirButtonsCanBeSeen) {
  logic.prepareSplash();
  view.showWithoutActivating();
  EXPECT_FALSE(IsWindowVisible(control(kOk)));
  EXPECT_FALSE(IsWindowEnabled(control(kUpdate)));
  dialogKey(WM_SYSCHAR, 'u');
  dialogKey(WM_KEYDOWN, VK_RETURN);
  dialogKey(WM_KEYDOWN, VK_ESCAPE);
  dialogKey(WM_SYSCHAR, 'o');
  EXPECT_EQ(checks, 0);
  EXPECT_TRUE(logic.isLoaded()) << "a key closed the splash";
  logic.unload();
  EXPECT_EQ(view.handle(), nullptr);

  // The full window, as the tray opens it.
  logic.load();
  logic.onActivate();
  view.showWithoutActivating();
  EXPECT_TRUE(IsWindowVisible(control(kUpdate)));
  dialogKey(WM_SYSCHAR, 'u');
  EXPECT_EQ(checks, 1);
  EXPECT_TRUE(logic.isLoaded()) << "the update button leaves the window open";
  dialogKey(WM_KEYDOWN, VK_ESCAPE);
  EXPECT_FALSE(logic.isLoaded()) << "Escape acts as OK";
  EXPECT_EQ(view.handle(), nullptr);
}

}  // namespace
}  // namespace hoplark::about
