// The updater's window under Wine: each page's controls, the keys and the
// close box, the notes streamed into the RichEdit, Cancel reaching the
// cancel signal. The flow's part is played by a worker as the flow would
// call the view; a driver thread finds the page and acts as the user would.
#include "renew/renew_window_win32.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <richedit.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "hoplark_shared_names.h"

namespace hoplark::renew {
namespace {

using platform::win32::CancelSignal;

constexpr DWORD kDeadlineMs = 10'000;

bool WaitUntil(const std::function<bool()>& condition) {
  const ULONGLONG deadline = GetTickCount64() + kDeadlineMs;
  while (!condition()) {
    if (GetTickCount64() > deadline) return false;
    Sleep(20);
  }
  return true;
}

std::wstring TextOf(HWND window) {
  wchar_t text[4096] = {};
  SendMessageW(window, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text));
  return text;
}

// The bar's middle row as it is on the screen: which of its pixels inside
// the frame have the highlight colour, as the first and one past the last
// such column ({0, 0} when none).
std::pair<int, int> HighlightedColumns(HWND bar) {
  RECT client{};
  GetClientRect(bar, &client);
  const int width = client.right, height = client.bottom;
  if (width <= 2 || height <= 2) return {0, 0};
  const HDC screen = GetDC(bar);
  const HDC memory = CreateCompatibleDC(screen);
  const HBITMAP copy = CreateCompatibleBitmap(screen, width, height);
  const HGDIOBJ previous = SelectObject(memory, copy);
  BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  int first = -1, last = -1;
  for (int x = 1; x < width - 1; ++x) {
    if (GetPixel(memory, x, height / 2) != highlight) continue;
    if (first < 0) first = x;
    last = x;
  }
  SelectObject(memory, previous);
  DeleteObject(copy);
  DeleteDC(memory);
  ReleaseDC(bar, screen);
  return first < 0 ? std::pair{0, 0} : std::pair{first, last + 1};
}

const std::string kNotesRtf =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Segoe UI;}}\\f0 Hoplark 1.2.0:\\par\\b faster\\b0  start-up.\\par}";

// The window on this thread, the flow's calls on its worker, the user on a
// driver thread of its own.
struct RenewWindowTest : ::testing::Test {
  void run(const std::function<void()>& flow, const std::function<void()>& user) {
    std::thread driver([&] {
      user();
      userDone = true;
    });
    window.run(flow);
    driver.join();
  }

  // The flow of a download half done, until the user cancels it.
  void halfDownloadedUntilCancelled() {
    window.showDownloading();
    window.reportProgress(1'500'000, 3'000'000);
    WaitForSingleObject(cancel.event(), kDeadlineMs);
  }

  HWND control(int id) const { return GetDlgItem(window.handle(), id); }
  HWND button(PageButton which) const {
    return control(RenewWindowWin32::kFirstButtonId + static_cast<int>(which));
  }
  bool shown(PageButton which) const { return IsWindowVisible(button(which)) && IsWindowEnabled(button(which)); }
  std::vector<PageButton> shownButtons() const {
    std::vector<PageButton> buttons;
    for (std::size_t i = 0; i < kPageButtonCount; ++i) {
      if (shown(static_cast<PageButton>(i))) buttons.push_back(static_cast<PageButton>(i));
    }
    return buttons;
  }
  // The page has come when `which` shows.
  bool waitForButton(PageButton which) const {
    return WaitUntil([&] { return window.handle() && shown(which); });
  }
  HWND focus() const {
    GUITHREADINFO info{sizeof info};
    GetGUIThreadInfo(GetWindowThreadProcessId(window.handle(), nullptr), &info);
    return info.hwndFocus;
  }
  // A key as the keyboard gives it to the focused control: through the
  // window's dialog-key dispatch.
  void press(WORD key) const {
    const HWND target = focus() ? focus() : window.handle();
    PostMessageW(target, WM_KEYDOWN, key, 1);
    PostMessageW(target, WM_KEYUP, key, 0xC0000001);
  }

  CancelSignal cancel;
  std::vector<std::string> opened;
  RenewWindowWin32 window{cancel, [this](const std::string& address) {
                            opened.push_back(address);
                            return true;
                          }};
  std::atomic<bool> userDone{false};
};

TEST_F(RenewWindowTest, TheOfferShowsTheVersionsAndTheNotesAndEnterInstalls) {
  OfferAnswer answer = OfferAnswer::NotNow;
  std::wstring heading, notes;
  std::vector<PageButton> buttons;
  HWND focused = nullptr;
  run([&] { answer = window.offer("1.0.0", "1.2.0", kNotesRtf); },
      [&] {
        ASSERT_TRUE(waitForButton(PageButton::Install));
        ASSERT_TRUE(WaitUntil([&] { return focus() == button(PageButton::Install); }));
        heading = TextOf(control(RenewWindowWin32::kHeadingId));
        notes = TextOf(control(RenewWindowWin32::kNotesId));
        buttons = shownButtons();
        focused = focus() == button(PageButton::Install) ? focus() : nullptr;
        press(VK_RETURN);
      });
  EXPECT_EQ(answer, OfferAnswer::Install);
  EXPECT_EQ(heading, L"Hoplark 1.2.0 is available. You have Hoplark 1.0.0.");
  // The RTF was read as RTF: its text without the markup.
  EXPECT_EQ(notes, L"Hoplark 1.2.0:\r\nfaster start-up.") << "streamed in as plain text";
  EXPECT_EQ(buttons, (std::vector{PageButton::Install, PageButton::NotNow}));
  EXPECT_NE(focused, nullptr) << "the focus on Install";
  EXPECT_FALSE(cancel.cancelled());
}

// The notes keep their own formatting: the window's font, set on the page's
// controls after the notes came in, must not reset the RichEdit's text.
TEST_F(RenewWindowTest, TheNotesKeepTheirBold) {
  // Whether the word is bold, as the RichEdit holds it; nothing when not found.
  const auto bold = [&](const wchar_t* text) -> std::optional<bool> {
    const HWND notes = control(RenewWindowWin32::kNotesId);
    FINDTEXTEXW word{{0, -1}, text, {}};
    constexpr WPARAM kForward = 1;  // FR_DOWN
    if (SendMessageW(notes, EM_FINDTEXTEXW, kForward, reinterpret_cast<LPARAM>(&word)) < 0) return std::nullopt;
    SendMessageW(notes, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&word.chrgText));
    CHARFORMAT2W format{};
    format.cbSize = sizeof format;
    SendMessageW(notes, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    return (format.dwMask & CFM_BOLD) && (format.dwEffects & CFE_BOLD);
  };
  std::optional<bool> faster, startUp;
  run([&] { window.offer("1.0.0", "1.2.0", kNotesRtf); },
      [&] {
        if (waitForButton(PageButton::Install)) {
          faster = bold(L"faster");
          startUp = bold(L"start-up");
        }
        PostMessageW(button(PageButton::NotNow), BM_CLICK, 0, 0);
      });
  EXPECT_EQ(faster, true) << "\\b faster\\b0 shown without its bold";
  EXPECT_EQ(startUp, false);
}

TEST_F(RenewWindowTest, EscapeTheCloseBoxAndNotNowNeverInstall) {
  const std::vector<std::pair<const char*, std::function<void(RenewWindowTest&)>>> refusals{
      {"Escape", [](RenewWindowTest& t) { t.press(VK_ESCAPE); }},
      {"the close box", [](RenewWindowTest& t) { PostMessageW(t.window.handle(), WM_CLOSE, 0, 0); }},
      {"Not now's access key",
       [](RenewWindowTest& t) {
         const HWND target = t.focus();
         PostMessageW(target, WM_SYSKEYDOWN, 'N', 0x20000001);
         PostMessageW(target, WM_SYSCHAR, 'n', 0x20000001);
         PostMessageW(target, WM_SYSKEYUP, 'N', 0xE0000001);
       }},
      {"Not now clicked", [](RenewWindowTest& t) { PostMessageW(t.button(PageButton::NotNow), BM_CLICK, 0, 0); }},
  };
  for (const auto& [name, refuse] : refusals) {
    SCOPED_TRACE(name);
    OfferAnswer answer = OfferAnswer::Install;
    run([&] { answer = window.offer("1.0.0", "1.2.0", kNotesRtf); },
        [&] {
          ASSERT_TRUE(waitForButton(PageButton::Install));
          ASSERT_TRUE(WaitUntil([&] { return focus() == button(PageButton::Install); }));
          refuse(*this);
        });
    EXPECT_EQ(answer, OfferAnswer::NotNow);
  }
}

TEST_F(RenewWindowTest, CancelWhileCheckingOrDownloadingSetsTheCancelSignal) {
  const std::vector<std::pair<const char*, std::function<void(RenewWindowTest&)>>> cancels{
      {"Cancel clicked", [](RenewWindowTest& t) { PostMessageW(t.button(PageButton::Cancel), BM_CLICK, 0, 0); }},
      {"Escape", [](RenewWindowTest& t) { t.press(VK_ESCAPE); }},
      {"the close box", [](RenewWindowTest& t) { PostMessageW(t.window.handle(), WM_CLOSE, 0, 0); }},
  };
  for (const bool downloading : {false, true}) {
    for (const auto& [name, act] : cancels) {
      SCOPED_TRACE(std::string(name) + (downloading ? " while downloading" : " while checking"));
      CancelSignal signal;
      RenewWindowWin32 page(signal, nullptr);
      std::vector<PageButton> buttons;
      std::thread driver([&] {
        const auto cancelButton = [&] { return GetDlgItem(page.handle(), RenewWindowWin32::kFirstButtonId + 3); };
        ASSERT_TRUE(WaitUntil([&] { return page.handle() && IsWindowVisible(cancelButton()); }));
        for (std::size_t i = 0; i < kPageButtonCount; ++i) {
          if (IsWindowVisible(GetDlgItem(page.handle(), RenewWindowWin32::kFirstButtonId + static_cast<int>(i)))) {
            buttons.push_back(static_cast<PageButton>(i));
          }
        }
        if (name == std::string("Cancel clicked")) {
          PostMessageW(cancelButton(), BM_CLICK, 0, 0);
        } else if (name == std::string("Escape")) {
          GUITHREADINFO info{sizeof info};
          ASSERT_TRUE(WaitUntil([&] {
            GetGUIThreadInfo(GetWindowThreadProcessId(page.handle(), nullptr), &info);
            return info.hwndFocus == cancelButton();
          }));
          PostMessageW(info.hwndFocus, WM_KEYDOWN, VK_ESCAPE, 1);
        } else {
          PostMessageW(page.handle(), WM_CLOSE, 0, 0);
        }
      });
      // The flow's transfer waits on the signal, as WinHTTP's waits do.
      bool cancelled = false;
      page.run([&] {
        downloading ? page.showDownloading() : page.showChecking();
        cancelled = WaitForSingleObject(signal.event(), kDeadlineMs) == WAIT_OBJECT_0;
      });
      driver.join();
      EXPECT_TRUE(cancelled);
      EXPECT_EQ(buttons, std::vector{PageButton::Cancel});
    }
  }
}

TEST_F(RenewWindowTest, TheDownloadShowsItsProgressInWords) {
  std::wstring status;
  run([&] { halfDownloadedUntilCancelled(); },
      [&] {
        ASSERT_TRUE(waitForButton(PageButton::Cancel));
        const HWND text = control(RenewWindowWin32::kStatusId);
        ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(text) && TextOf(text).find(L"50 %") != std::wstring::npos; }));
        status = TextOf(text);
        PostMessageW(button(PageButton::Cancel), BM_CLICK, 0, 0);
      });
  EXPECT_EQ(status, L"Downloaded 1.5 MB of 3.0 MB (50 %)");
}

// The bar fills to the download's figure, painted through its bitmap.
TEST_F(RenewWindowTest, TheDownloadsBarFillsToItsFigure) {
  std::pair<int, int> filled;
  int inner = 0;
  run([&] { halfDownloadedUntilCancelled(); },
      [&] {
        ASSERT_TRUE(waitForButton(PageButton::Cancel));
        const HWND bar = control(RenewWindowWin32::kProgressId);
        ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(bar) && HighlightedColumns(bar).second > 0; }));
        filled = HighlightedColumns(bar);
        RECT client{};
        GetClientRect(bar, &client);
        inner = client.right - 2;
        PostMessageW(button(PageButton::Cancel), BM_CLICK, 0, 0);
      });
  EXPECT_EQ(filled.first, 1) << "from the left, inside the frame";
  EXPECT_NEAR(filled.second - 1, inner / 2, 1) << "half of it at 50 %";
}

// While the check waits for the network, a block moves along the bar; with
// Windows' animations off it stands still in the middle.
TEST_F(RenewWindowTest, TheCheckingPagesBarMovesUnlessAnimationsAreOff) {
  BOOL animations = TRUE;
  SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &animations, 0);
  ASSERT_TRUE(animations) << "the prefix's default";
  for (const bool animated : {true, false}) {
    SCOPED_TRACE(animated ? "animations on" : "animations off");
    if (!animated) {
      ASSERT_TRUE(SystemParametersInfoW(SPI_SETCLIENTAREAANIMATION, 0, reinterpret_cast<void*>(FALSE), 0));
    }
    CancelSignal signal;
    RenewWindowWin32 page(signal, nullptr);
    std::vector<std::pair<int, int>> seen;
    bool barShown = false, ended = false;
    int inner = 0;
    std::thread driver([&] {
      const auto bar = [&] { return GetDlgItem(page.handle(), RenewWindowWin32::kProgressId); };
      const auto cancelButton = [&] { return GetDlgItem(page.handle(), RenewWindowWin32::kFirstButtonId + 3); };
      if (WaitUntil([&] { return page.handle() && IsWindowVisible(cancelButton()); })) {
        barShown = IsWindowVisible(bar());
        RECT client{};
        GetClientRect(bar(), &client);
        inner = client.right - 2;
        // Moving: the block is seen in three places; still: in one, read again and again.
        WaitUntil([&] {
          const auto now = HighlightedColumns(bar());
          if (now.second > 0 && (seen.empty() || seen.back() != now)) seen.push_back(now);
          return animated ? seen.size() >= 3 : seen.size() >= 1;
        });
        for (int again = 0; !animated && again < 5; ++again) {
          const auto now = HighlightedColumns(bar());
          if (now != seen.back()) seen.push_back(now);
        }
      }
      PostMessageW(cancelButton(), BM_CLICK, 0, 0);
    });
    page.run([&] {
      page.showChecking();
      ended = WaitForSingleObject(signal.event(), kDeadlineMs) == WAIT_OBJECT_0;
    });
    driver.join();
    if (!animated) SystemParametersInfoW(SPI_SETCLIENTAREAANIMATION, 0, reinterpret_cast<void*>(TRUE), 0);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(barShown);
    if (animated) {
      EXPECT_GE(seen.size(), 3u) << "the block did not move";
    } else {
      ASSERT_EQ(seen.size(), 1u) << "the block moved";
      // The middle quarter, inside the frame.
      EXPECT_EQ(seen[0], std::pair(1 + MulDiv(inner, 375, 1000), 1 + MulDiv(inner, 625, 1000)));
    }
  }
}

// A log-off waits while setup runs, and only then: Windows shows the
// window's reason. Wine has no ShutdownBlockReasonCreate (it fails with
// ERROR_CALL_NOT_IMPLEMENTED), so only the answer to the query is seen here.
TEST_F(RenewWindowTest, OnlyWhileSetupRunsDoesTheWindowRefuseToEndTheSession) {
  struct Case {
    const char* page;
    std::function<void(RenewWindowWin32&)> show;
    LRESULT answer;
  };
  const std::vector<Case> cases{
      {"checking", [](RenewWindowWin32& w) { w.showChecking(); }, TRUE},
      {"downloading", [](RenewWindowWin32& w) { w.showDownloading(); }, TRUE},
      {"installing", [](RenewWindowWin32& w) { w.showInstalling(); }, FALSE},
  };
  for (const auto& [name, show, expected] : cases) {
    SCOPED_TRACE(name);
    CancelSignal signal;
    RenewWindowWin32 page(signal, nullptr);
    std::atomic<bool> release{false};
    LRESULT answer = -1, afterwards = -1;
    std::wstring heading;
    std::thread driver([&] {
      if (WaitUntil([&] {
            return page.handle() && !TextOf(GetDlgItem(page.handle(), RenewWindowWin32::kHeadingId)).empty();
          })) {
        heading = TextOf(GetDlgItem(page.handle(), RenewWindowWin32::kHeadingId));
        answer = SendMessageW(page.handle(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
      }
      release = true;
    });
    page.run([&] {
      show(page);
      WaitUntil([&] { return release.load(); });
      // The same window on its last page lets the session end again.
      std::thread asker([&] {
        WaitUntil([&] { return IsWindowVisible(GetDlgItem(page.handle(), RenewWindowWin32::kFirstButtonId + 4)); });
        afterwards = SendMessageW(page.handle(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
        PostMessageW(page.handle(), WM_CLOSE, 0, 0);
      });
      page.showEnding("Hoplark 1.2.0 is installed.", "");
      asker.join();
    });
    driver.join();
    EXPECT_FALSE(heading.empty());
    EXPECT_EQ(answer, expected);
    EXPECT_EQ(afterwards, TRUE);
  }
}

TEST_F(RenewWindowTest, WhileSetupRunsNeitherEscapeNorTheCloseBoxDoesAnything) {
  std::atomic<bool> release{false};
  std::wstring heading;
  std::vector<PageButton> buttons{PageButton::Close};
  run([&] {
        window.showInstalling();
        WaitUntil([&] { return release.load(); });
      },
      [&] {
        ASSERT_TRUE(WaitUntil([&] {
          return window.handle() && TextOf(control(RenewWindowWin32::kHeadingId)).starts_with(L"Installing");
        }));
        const HWND text = control(RenewWindowWin32::kHeadingId);
        // Sent, so that each is handled before the page is read again.
        SendMessageW(window.handle(), WM_COMMAND, IDCANCEL, 0);
        SendMessageW(window.handle(), WM_CLOSE, 0, 0);
        heading = TextOf(text);
        buttons = shownButtons();
        release = true;
      });
  EXPECT_EQ(heading, L"Installing the new release of Hoplark...");
  EXPECT_TRUE(buttons.empty());
  EXPECT_FALSE(cancel.cancelled());
}

// The download was done when the Cancel came: the flow must not go on to setup.
TEST_F(RenewWindowTest, ACancelAsTheDownloadEndsKeepsSetupFromRunning) {
  bool installs = true;
  std::wstring heading;
  run([&] {
        window.showDownloading();
        WaitForSingleObject(cancel.event(), kDeadlineMs);  // the last bytes arrive meanwhile
        installs = window.showInstalling();
        heading = TextOf(control(RenewWindowWin32::kHeadingId));
      },
      [&] {
        if (waitForButton(PageButton::Cancel)) PostMessageW(button(PageButton::Cancel), BM_CLICK, 0, 0);
      });
  EXPECT_TRUE(cancel.cancelled());
  EXPECT_FALSE(installs);
  EXPECT_EQ(heading, L"Cancelling...");
}

TEST_F(RenewWindowTest, TheLastPageOpensTheHistoryPageAndEndsOnClose) {
  const std::string history = "http://www.hoplark.example/hlk/history.htm";
  const std::string text = "Hoplark could not reach the web site. Nothing was changed; Hoplark 1.0.0 is still installed.";
  std::wstring heading, label;
  std::vector<PageButton> buttons;
  HWND focused = nullptr;
  run([&] { window.showEnding(text, history); },
      [&] {
        ASSERT_TRUE(waitForButton(PageButton::Close));
        ASSERT_TRUE(WaitUntil([&] { return focus() == button(PageButton::Close); }));
        heading = TextOf(control(RenewWindowWin32::kHeadingId));
        label = TextOf(button(PageButton::OpenPage));
        buttons = shownButtons();
        focused = focus() == button(PageButton::Close) ? focus() : nullptr;
        SendMessageW(button(PageButton::OpenPage), BM_CLICK, 0, 0);
        ASSERT_TRUE(WaitUntil([&] { return opened.size() == 1; }));
        press(VK_ESCAPE);
      });
  EXPECT_EQ(heading, std::wstring(text.begin(), text.end()));
  EXPECT_EQ(label, L"Open the release &history");
  EXPECT_EQ(buttons, (std::vector{PageButton::OpenPage, PageButton::Close}));
  EXPECT_NE(focused, nullptr) << "the focus on Close";
  EXPECT_EQ(opened, std::vector{history});
}

TEST_F(RenewWindowTest, ALastPageWithoutAHistoryPageHasOnlyClose) {
  std::vector<PageButton> buttons;
  run([&] { window.showEnding("Hoplark 1.0.0 is up to date.", ""); },
      [&] {
        ASSERT_TRUE(waitForButton(PageButton::Close));
        buttons = shownButtons();
        press(VK_ESCAPE);
      });
  EXPECT_EQ(buttons, std::vector{PageButton::Close});
  EXPECT_TRUE(opened.empty());
}

TEST_F(RenewWindowTest, APortableCopyGetsTheNotesAndTheDownloadPage) {
  const std::string download = "http://www.hoplark.example/hlk/history.htm";
  std::wstring notes;
  std::vector<PageButton> buttons;
  run([&] { window.showNotesForPortableCopy("1.0.0", "1.2.0", kNotesRtf, download); },
      [&] {
        ASSERT_TRUE(waitForButton(PageButton::OpenPage));
        ASSERT_TRUE(WaitUntil([&] { return focus() == button(PageButton::OpenPage); }));
        notes = TextOf(control(RenewWindowWin32::kNotesId));
        buttons = shownButtons();
        press(VK_RETURN);  // Enter opens the download page
        ASSERT_TRUE(WaitUntil([&] { return opened.size() == 1; }));
        PostMessageW(window.handle(), WM_CLOSE, 0, 0);
      });
  EXPECT_EQ(notes, L"Hoplark 1.2.0:\r\nfaster start-up.");
  EXPECT_EQ(buttons, (std::vector{PageButton::OpenPage, PageButton::Close}));
  EXPECT_EQ(opened, std::vector{download});
}

TEST_F(RenewWindowTest, TheWindowIsTitledAndHasTheUpdatersClass) {
  std::wstring title, className(64, L'\0');
  run([&] { window.showEnding("Hoplark 1.0.0 is up to date.", ""); },
      [&] {
        ASSERT_TRUE(waitForButton(PageButton::Close));
        title = TextOf(window.handle());
        className.resize(static_cast<std::size_t>(
            GetClassNameW(window.handle(), className.data(), static_cast<int>(className.size()))));
        PostMessageW(button(PageButton::Close), BM_CLICK, 0, 0);
      });
  EXPECT_EQ(title, L"Hoplark Update");
  EXPECT_EQ(className, shared::kUpdateWindowClassW);
}

// Whatever looks at the window from another thread (a screen reader told a
// button appeared, the driver of these tests) finds each button where the
// page puts it as soon as it shows: a button is placed before it shows, on
// the first page too, when none has a place yet. Seen from inside, through
// the buttons' WM_SHOWWINDOW: each button's place as it shows against its
// place once the page stands.
WNDPROC buttonProcedure = nullptr;
std::mutex shownLock;
std::vector<std::pair<HWND, RECT>> shownAt;

LRESULT CALLBACK RecordPlaceWhenShown(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SHOWWINDOW && wParam) {
    RECT place{};
    GetWindowRect(button, &place);
    const std::lock_guard locked(shownLock);
    shownAt.emplace_back(button, place);
  }
  return CallWindowProcW(buttonProcedure, button, message, wParam, lParam);
}

TEST_F(RenewWindowTest, AButtonShowsOnlyWhereItsPageStandsIt) {
  std::vector<std::string> misplaced;
  std::size_t shown = 0;
  // After each page has come: the buttons it showed, as they stand now.
  const auto compare = [&](const char* page) {
    const std::lock_guard locked(shownLock);
    for (const auto& [button, place] : shownAt) {
      RECT standing{};
      GetWindowRect(button, &standing);
      if (!EqualRect(&place, &standing)) {
        const std::wstring label = TextOf(button);
        misplaced.push_back(std::string(page) + ": " + std::string(label.begin(), label.end()) + " shown " +
                            std::to_string(place.right - place.left) + "x" + std::to_string(place.bottom - place.top) +
                            ", stands " + std::to_string(standing.right - standing.left) + "x" +
                            std::to_string(standing.bottom - standing.top));
      }
    }
    shown += shownAt.size();
    shownAt.clear();
  };
  run([&] {
        // The window is made before the flow starts, its buttons without places.
        shownAt.clear();
        for (std::size_t i = 0; i < kPageButtonCount; ++i) {
          buttonProcedure = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
              button(static_cast<PageButton>(i)), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordPlaceWhenShown)));
        }
        window.showChecking();
        compare("checking");
        window.offer("1.0.0", "1.2.0", kNotesRtf);
        compare("the offer");
        window.showDownloading();
        compare("downloading");
        window.showEnding("Hoplark 1.2.0 is installed.", "http://www.hoplark.example/hlk/history.htm");
        compare("the last page");
      },
      [&] {
        if (waitForButton(PageButton::Install)) PostMessageW(button(PageButton::Install), BM_CLICK, 0, 0);
        if (waitForButton(PageButton::Close)) PostMessageW(button(PageButton::Close), BM_CLICK, 0, 0);
      });
  // Cancel, Install and Not now, Cancel again, the history page's button and Close.
  EXPECT_EQ(shown, 6u);
  EXPECT_EQ(misplaced, std::vector<std::string>{});
}

// A move to a monitor of another DPI: the window takes the size Windows
// suggests, and its font and controls follow the new DPI.
TEST_F(RenewWindowTest, ANewDpiScalesTheFontAndTheControls) {
  int before = 0, after = 0;
  RECT suggested{}, outer{};
  run([&] { window.showEnding("Hoplark 1.0.0 is up to date.", ""); },
      [&] {
        ASSERT_TRUE(waitForButton(PageButton::Close));
        RECT close{};
        GetWindowRect(button(PageButton::Close), &close);
        before = close.bottom - close.top;
        GetWindowRect(window.handle(), &suggested);
        // 125 %: the larger window still fits the test's screen, which bounds it.
        const UINT dpi = GetDpiForWindow(window.handle()) * 5 / 4;
        suggested.right = suggested.left + (suggested.right - suggested.left) * 5 / 4;
        suggested.bottom = suggested.top + (suggested.bottom - suggested.top) * 5 / 4;
        SendMessageW(window.handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
        GetWindowRect(button(PageButton::Close), &close);
        after = close.bottom - close.top;
        GetWindowRect(window.handle(), &outer);
        PostMessageW(button(PageButton::Close), BM_CLICK, 0, 0);
      });
  EXPECT_GT(before, 0);
  EXPECT_NEAR(after, before * 5 / 4, 1);
  EXPECT_EQ(outer.right - outer.left, suggested.right - suggested.left);
  EXPECT_EQ(outer.bottom - outer.top, suggested.bottom - suggested.top);
}

}  // namespace
}  // namespace hoplark::renew
