#include "renew/renew_window_win32.h"

#include <algorithm>
#include <cstring>

#include "hoplark_shared_names.h"
#include "platform/win32/resources/resource_ids.h"
#include "platform/win32/toolkit/com_apartment.h"
#include "platform/win32/toolkit/wide_text.h"
#include "platform/win32/windowing/dpi.h"
#include "platform/win32/windowing/message_dispatch.h"

#include <richedit.h>

namespace hoplark::renew {

namespace {

using namespace platform::win32;

// Private messages from the worker thread to the window.
constexpr UINT kShowPageMessage = WM_APP + 1;  // lParam: the PageRequest
constexpr UINT kProgressMessage = WM_APP + 2;

// The design, in pixels at 96 DPI.
constexpr int kClientWidth = 520;
constexpr int kClientHeight = 380;
constexpr int kMargin = 12;
constexpr int kGap = 8;
constexpr int kHeadingHeight = 56;
constexpr int kLabelHeight = 18;
constexpr int kStatusHeight = 20;
constexpr int kBarHeight = 16;
constexpr int kButtonHeight = 26;
constexpr int kButtonMinimumWidth = 88;
constexpr int kButtonPadding = 24;

constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

constexpr FontDesign kFont{L"Segoe UI", 9.0f, FW_NORMAL};

// The RTF notes handed to the RichEdit piece by piece.
struct NotesStream {
  const std::string* text;
  std::size_t offset;
};

DWORD CALLBACK ReadNotes(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* given) {
  auto& stream = *reinterpret_cast<NotesStream*>(cookie);
  const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(wanted),
                                                  stream.text->size() - stream.offset);
  std::memcpy(buffer, stream.text->data() + stream.offset, count);
  stream.offset += count;
  *given = static_cast<LONG>(count);
  return 0;
}

std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

int TextWidth(HWND control, HFONT font) {
  const std::wstring text = TextOf(control);
  RECT bounds{};
  const HDC dc = GetDC(control);
  if (!dc) return 0;
  {
    const SelectionScope selected(dc, font);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &bounds, DT_CALCRECT | DT_SINGLELINE);
  }
  ReleaseDC(control, dc);
  return bounds.right - bounds.left;
}

struct Work {
  const std::function<void()>* work;
  std::atomic<bool>* done;
  HWND window;
};

DWORD WINAPI RunWork(void* parameter) {
  const auto& task = *static_cast<Work*>(parameter);
  {
    const platform::win32::ComApartment com;
    (*task.work)();
  }
  task.done->store(true);
  PostMessageW(task.window, WM_NULL, 0, 0);  // wakes the window's loop
  return 0;
}

}  // namespace

// One page handed from the worker to the window, living on the worker's
// stack while the worker waits.
struct RenewWindowWin32::PageRequest {
  PageLayout layout;
  const std::string* notesRtf;
  const std::string* link;
  bool waits;
  PageAction answer = PageAction::None;
  UniqueHandle answered;  // set by the window's thread once `answer` is given
};

RenewWindowWin32::RenewWindowWin32(CancelSignal& cancel, std::function<bool(const std::string&)> openPage)
    : cancel_(cancel), openPage_(std::move(openPage)) {}

RenewWindowWin32::~RenewWindowWin32() {
  barAnnotation_.reset();
  destroyWindow();
}

int RenewWindowWin32::scaled(int dips) const { return MulDiv(dips, static_cast<int>(dpi_), 96); }

bool RenewWindowWin32::create() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  const HICON icon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_HOPLARK));
  const std::wstring title = Widen(kRenewWindowTitle);
  if (!createWindow({shared::kUpdateWindowClassW, title.c_str(), kWindowStyle, WS_EX_CONTROLPARENT,
                     RECT{0, 0, kClientWidth, kClientHeight}, icon})) {
    return false;
  }
  const auto child = [&](const wchar_t* windowClass, DWORD style, int id, DWORD extendedStyle = 0) {
    return CreateWindowExW(extendedStyle, windowClass, L"", WS_CHILD | style, 0, 0, 0, 0, handle(),
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
  };
  // Created in tab order: the notes, then the buttons left to right.
  heading_ = child(L"STATIC", WS_VISIBLE | SS_LEFT | SS_NOPREFIX, kHeadingId);
  notesLabel_ = child(L"STATIC", SS_LEFT, kNotesLabelId);
  SetWindowTextW(notesLabel_, L"What is new:");
  if (richEdit_.loaded()) {
    notes_ = child(MSFTEDIT_CLASS, WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, kNotesId,
                   WS_EX_CLIENTEDGE);
  }
  status_ = child(L"STATIC", SS_LEFT | SS_NOPREFIX, kStatusId);
  // Owner-drawn: the window paints it (drawBar). Its text is its name for
  // screen readers; the annotation makes it a progress bar.
  bar_ = child(L"STATIC", SS_OWNERDRAW, kProgressId);
  SetWindowTextW(bar_, L"Progress");
  for (std::size_t i = 0; i < kPageButtonCount; ++i) {
    buttons_[i] = child(L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, kFirstButtonId + static_cast<int>(i));
  }
  if (notes_) {
    SendMessageW(notes_, EM_EXLIMITTEXT, 0, 2 << 20);  // beyond the largest notes the flow reads
    SendMessageW(notes_, EM_SETBKGNDCOLOR, 1, 0);      // the system's window colour
    SendMessageW(notes_, EM_SETEVENTMASK, 0, 0);
  }
  dpi_ = DpiOfWindow(handle());
  // Centred on the monitor's work area that holds the foreground window.
  MONITORINFO monitor{sizeof monitor};
  GetMonitorInfoW(MonitorFromWindow(GetForegroundWindow(), MONITOR_DEFAULTTOPRIMARY), &monitor);
  RECT outer = OuterRectForClient(RECT{0, 0, scaled(kClientWidth), scaled(kClientHeight)}, kWindowStyle,
                                  WS_EX_CONTROLPARENT, dpi_);
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  const RECT& work = monitor.rcWork;
  SetWindowPos(handle(), nullptr, work.left + (work.right - work.left - width) / 2,
               work.top + (work.bottom - work.top - height) / 2, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  // The monitor there may have another DPI than the one it was made on.
  dpi_ = DpiOfWindow(handle());
  layOut();
  return true;
}

void RenewWindowWin32::run(const std::function<void()>& work) {
  // The annotation service is a COM object, used on the window's thread.
  const ComApartment com;
  if (create()) {
    barAnnotation_.emplace(bar_);
    ShowWindow(handle(), SW_SHOWNORMAL);
    SetForegroundWindow(handle());
  }
  workDone_ = false;
  Work task{&work, &workDone_, handle()};
  const UniqueHandle worker(CreateThread(nullptr, 0, &RunWork, &task, 0, nullptr));
  if (!worker) {
    RunWork(&task);  // no thread: the flow runs here, without the window's answers
  } else {
    while (!workDone_) {
      MSG message;
      // The worker's end wakes the loop both ways: its handle and a posted WM_NULL.
      const HANDLE waits[] = {worker.get()};
      if (MsgWaitForMultipleObjectsEx(1, waits, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE) == WAIT_OBJECT_0) break;
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchWithDialogKeys(message);
    }
    WaitForSingleObject(worker.get(), INFINITE);
  }
  barAnnotation_.reset();
  destroyWindow();
}

void RenewWindowWin32::reportProgress(std::uint64_t received, std::uint64_t total) {
  received_ = received;
  total_ = total;
  // One message at a time on its way: the window reads the latest figures.
  if (!progressPosted_.exchange(true) && handle()) PostMessageW(handle(), kProgressMessage, 0, 0);
}

PageAction RenewWindowWin32::show(PageLayout layout, const std::string& notesRtf, const std::string& link,
                                  bool waits) {
  if (!handle()) {
    if (layout.page == RenewPage::Ending) {
      MessageBoxW(nullptr, Widen(layout.heading).c_str(), Widen(kRenewWindowTitle).c_str(),
                  MB_OK | MB_ICONINFORMATION);
    }
    return layout.onEscape;
  }
  PageRequest request{std::move(layout), &notesRtf, &link, waits};
  if (waits) request.answered.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (waits && !request.answered) return request.layout.onEscape;
  // Sent, not posted: the page stands before the flow goes on.
  SendMessageW(handle(), kShowPageMessage, 0, reinterpret_cast<LPARAM>(&request));
  if (!waits) return request.answer;
  WaitForSingleObject(request.answered.get(), INFINITE);
  return request.answer;
}

void RenewWindowWin32::showChecking() { show(CheckingPage()); }

OfferAnswer RenewWindowWin32::offer(const std::string& runningVersion, const std::string& latestVersion,
                                    const std::string& notesRtf) {
  // A Cancel during the check that came too late to stop it is still a No.
  if (cancel_.cancelled()) return OfferAnswer::NotNow;
  return show(OfferPage(runningVersion, latestVersion), notesRtf, {}, true) == PageAction::AnswerInstall
             ? OfferAnswer::Install
             : OfferAnswer::NotNow;
}

void RenewWindowWin32::showNotesForPortableCopy(const std::string& runningVersion, const std::string& latestVersion,
                                                const std::string& notesRtf, const std::string& downloadPage) {
  show(PortableNotesPage(runningVersion, latestVersion), notesRtf, downloadPage, true);
}

void RenewWindowWin32::showDownloading() {
  received_ = 0;
  total_ = 0;
  show(DownloadingPage());
}

bool RenewWindowWin32::showInstalling() { return show(InstallingPage()) != PageAction::CancelWork; }

void RenewWindowWin32::showEnding(const std::string& text, const std::string& historyPage) {
  show(EndingPage(text, !historyPage.empty()), {}, historyPage, true);
}

void RenewWindowWin32::applyPage(PageRequest& request) {
  // A Cancel that came as the download ended, too late to stop it, still
  // keeps setup from running. Judged here, on the thread that takes the
  // clicks, so that no click falls between this look and the page.
  if (request.layout.page == RenewPage::Installing && cancel_.cancelled()) {
    request.answer = PageAction::CancelWork;
    return;
  }
  if (pending_) answer(pending_->layout.onEscape);  // never two waits at once
  layout_ = request.layout;
  link_ = *request.link;
  cancelling_ = false;
  if (request.waits) pending_ = &request;
  applyEndOfSessionBlock();

  SetWindowTextW(heading_, Widen(layout_.heading).c_str());
  if (notes_ && layout_.showsNotes) {
    NotesStream stream{request.notesRtf, 0};
    EDITSTREAM edit{reinterpret_cast<DWORD_PTR>(&stream), 0, &ReadNotes};
    SendMessageW(notes_, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&edit));
    SendMessageW(notes_, EM_SETSEL, 0, 0);
  }
  for (std::size_t i = 0; i < kPageButtonCount; ++i) {
    const auto which = static_cast<PageButton>(i);
    SetWindowTextW(buttons_[i], Widen(ButtonLabel(layout_, which)).c_str());
    const bool isDefault = layout_.defaultButton == which;
    SendMessageW(buttons_[i], BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, FALSE);
  }
  // Placed before any control shows, so that nothing looking at the window
  // from another thread (a screen reader told a button appeared, a test)
  // finds a button shown with no size yet or with the last page's width.
  layOut();
  ShowWindow(notesLabel_, layout_.showsNotes ? SW_SHOWNA : SW_HIDE);
  if (notes_) ShowWindow(notes_, layout_.showsNotes ? SW_SHOWNA : SW_HIDE);
  ShowWindow(status_, layout_.showsProgress ? SW_SHOWNA : SW_HIDE);
  ShowWindow(bar_, layout_.showsProgress || layout_.showsActivity ? SW_SHOWNA : SW_HIDE);
  for (std::size_t i = 0; i < kPageButtonCount; ++i) {
    const bool shown = layout_.buttons[i];
    EnableWindow(buttons_[i], shown);
    ShowWindow(buttons_[i], shown ? SW_SHOWNA : SW_HIDE);
  }
  if (layout_.showsProgress) {
    updateProgress();
  } else if (barAnnotation_) {
    barAnnotation_->setValue({});  // a moving bar has no figure
  }
  focusWhenInactive_ = nullptr;
  SetFocus(layout_.focus ? button(*layout_.focus) : handle());
  updateActivity(seen());
  InvalidateRect(handle(), nullptr, TRUE);
}

// Windows shows the reason beside the window's title when a log-off or
// shutdown waits for it (Windows Vista and later); the user may still end
// the session. Made and destroyed on the window's thread, as it must be.
void RenewWindowWin32::applyEndOfSessionBlock() {
  const bool blocks = !layout_.endOfSessionBlockedBecause.empty();
  if (blocks == endOfSessionBlocked_) return;
  if (blocks) {
    endOfSessionBlocked_ =
        ShutdownBlockReasonCreate(handle(), Widen(layout_.endOfSessionBlockedBecause).c_str()) != FALSE;
  } else {
    ShutdownBlockReasonDestroy(handle());
    endOfSessionBlocked_ = false;
  }
}

bool RenewWindowWin32::seen() const { return IsWindowVisible(handle()) && !IsIconic(handle()); }

// The moving bar runs on a timer only while it can be seen and Windows'
// animations are on; otherwise it keeps its still look.
void RenewWindowWin32::updateActivity(bool windowSeen) {
  BOOL animations = TRUE;  // Windows' default when the setting cannot be read
  SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &animations, 0);
  const bool moves = ActivityMoves(layout_, windowSeen, animations != FALSE);
  if (moves == activityMoves_) return;
  if (moves) {
    activityStart_ = GetTickCount64();
    activityMoves_ = SetTimer(handle(), kActivityTimerId, kActivityFrameMs, nullptr) != 0;
  } else {
    KillTimer(handle(), kActivityTimerId);
    activityMoves_ = false;
  }
  InvalidateRect(bar_, nullptr, FALSE);
}

// The page's answer to the waiting worker; the page stays until the next.
void RenewWindowWin32::answer(PageAction action) {
  if (!pending_) return;
  PageRequest* request = pending_;
  pending_ = nullptr;
  request->answer = action;
  for (const HWND each : buttons_) EnableWindow(each, FALSE);
  SetEvent(request->answered.get());
}

void RenewWindowWin32::act(PageAction action) {
  switch (action) {
    case PageAction::None:
      return;
    case PageAction::AnswerInstall:
    case PageAction::AnswerNotNow:
    case PageAction::Dismiss:
      answer(action);
      return;
    case PageAction::CancelWork:
      if (cancelling_) return;
      cancelling_ = true;
      cancel_.cancel();
      EnableWindow(button(PageButton::Cancel), FALSE);
      SetWindowTextW(heading_, L"Cancelling...");
      SetFocus(handle());
      return;
    case PageAction::OpenPage:
      if (!openPage_ || !openPage_(link_)) {
        SetWindowTextW(status_, Widen("The page could not be opened. Its address is " + link_).c_str());
        ShowWindow(status_, SW_SHOWNA);
      }
      return;
  }
}

RECT RenewWindowWin32::progressBar() const {
  const int top = scaled(kMargin + kHeadingHeight + kGap + kStatusHeight + kGap / 2);
  return RECT{scaled(kMargin), top, scaled(kClientWidth - kMargin), top + scaled(kBarHeight)};
}

// Everything that depends on the DPI: the font, places and sizes.
void RenewWindowWin32::layOut() {
  UniqueFont font = CreateFontForDpi(kFont, dpi_);
  const auto place = [&](HWND control, int left, int top, int width, int height) {
    if (!control) return;
    // Not the notes: a RichEdit sets its whole text in the font it is sent,
    // and the notes' RTF names its own fonts, sizes and bold.
    if (control != notes_) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
    SetWindowPos(control, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  };
  const int left = scaled(kMargin);
  const int width = scaled(kClientWidth - 2 * kMargin);
  const int buttonTop = scaled(kClientHeight - kMargin - kButtonHeight);
  // A page of text alone (the last page's longer failures) has the room down to the buttons.
  const bool textAlone = !layout_.showsNotes && !layout_.showsProgress && !layout_.showsActivity;
  place(heading_, left, scaled(kMargin), width,
        textAlone ? buttonTop - scaled(kGap + kMargin) : scaled(kHeadingHeight));
  const int below = scaled(kMargin + kHeadingHeight + kGap);
  place(notesLabel_, left, below, width, scaled(kLabelHeight));
  const int notesTop = below + scaled(kLabelHeight);
  place(notes_, left, notesTop, width, buttonTop - scaled(kGap) - notesTop);
  place(status_, left, below, width, scaled(kStatusHeight));
  const RECT bar = progressBar();
  place(bar_, bar.left, bar.top, bar.right - bar.left, bar.bottom - bar.top);
  // Buttons right-aligned at the foot, in tab order left to right.
  int right = scaled(kClientWidth - kMargin);
  for (std::size_t i = kPageButtonCount; i-- > 0;) {
    if (!layout_.buttons[i]) continue;
    SendMessageW(buttons_[i], WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
    const int buttonWidth = std::max(scaled(kButtonMinimumWidth), TextWidth(buttons_[i], font.get()) + scaled(kButtonPadding));
    place(buttons_[i], right - buttonWidth, buttonTop, buttonWidth, scaled(kButtonHeight));
    right -= buttonWidth + scaled(kGap);
  }
  for (HWND control : {heading_, notesLabel_, notes_, status_, bar_}) {
    if (control) InvalidateRect(control, nullptr, TRUE);
  }
  font_ = std::move(font);  // the old font only once the controls let go of it
}

void RenewWindowWin32::updateProgress() {
  progressPosted_ = false;
  if (layout_.page != RenewPage::Downloading || cancelling_) return;
  SetWindowTextW(status_, Widen(DownloadProgressText(received_, total_)).c_str());
  // The annotation announces a new figure only when it differs: at most a
  // hundred a download.
  if (barAnnotation_) barAnnotation_->setValue(Widen(ProgressValueText(received_, total_)));
  InvalidateRect(bar_, nullptr, FALSE);
}

// Drawn into a bitmap and copied in one piece, so that the moving block
// never flickers; straight onto the control when no bitmap can be made.
void RenewWindowWin32::drawBar(const DRAWITEMSTRUCT& item) const {
  const RECT& area = item.rcItem;
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return;
  UniqueMemoryDc memory(CreateCompatibleDC(item.hDC));
  UniqueBitmap bitmap(memory ? CreateCompatibleBitmap(item.hDC, width, height) : nullptr);
  if (!bitmap) {
    paintBar(item.hDC, area);
    return;
  }
  const HGDIOBJ previous = SelectObject(memory.get(), bitmap.get());
  paintBar(memory.get(), RECT{0, 0, width, height});
  BitBlt(item.hDC, area.left, area.top, width, height, memory.get(), 0, 0, SRCCOPY);
  SelectObject(memory.get(), previous);
}

// A plain bar in the system's colours (high contrast holds): filled to the
// download's figure, or with a block that moves (or, without animations,
// stands in the middle) while the page waits.
void RenewWindowWin32::paintBar(HDC dc, RECT bar) const {
  FrameRect(dc, &bar, GetSysColorBrush(COLOR_WINDOWTEXT));
  InflateRect(&bar, -1, -1);
  FillRect(dc, &bar, GetSysColorBrush(COLOR_WINDOW));
  BarSpan span;
  if (layout_.showsProgress) {
    span = {0, ProgressPermille(received_, total_)};
  } else if (layout_.showsActivity) {
    span = activityMoves_ ? ActivitySpan(GetTickCount64() - activityStart_) : StillActivitySpan();
  }
  if (span.to <= span.from) return;
  const int length = bar.right - bar.left;
  RECT filled = bar;
  filled.left = bar.left + MulDiv(length, span.from, 1000);
  filled.right = bar.left + MulDiv(length, span.to, 1000);
  FillRect(dc, &filled, GetSysColorBrush(COLOR_HIGHLIGHT));
}

LRESULT RenewWindowWin32::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kShowPageMessage:
      applyPage(*reinterpret_cast<PageRequest*>(lParam));
      return 0;
    case kProgressMessage:
      updateProgress();
      return 0;
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item.hwndItem != bar_) break;
      drawBar(item);
      return TRUE;
    }
    case WM_TIMER:
      if (wParam != kActivityTimerId) break;
      InvalidateRect(bar_, nullptr, FALSE);
      return 0;
    case WM_SIZE:
      updateActivity(wParam != SIZE_MINIMIZED && IsWindowVisible(handle()));
      break;
    case WM_SHOWWINDOW:
      updateActivity(wParam != FALSE && !IsIconic(handle()));
      break;
    case WM_QUERYENDSESSION:
      // No while setup runs (the reason is shown, see applyEndOfSessionBlock);
      // any other page lets the session end.
      return layout_.endOfSessionBlockedBecause.empty() ? TRUE : FALSE;
    case DM_GETDEFID:
      // Enter clicks the focused push button (the dialog keys see to that),
      // otherwise the page's default.
      if (layout_.defaultButton) {
        return MAKELRESULT(kFirstButtonId + static_cast<int>(*layout_.defaultButton), DC_HASDEFID);
      }
      return 0;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id == IDCANCEL) {
        act(layout_.onEscape);
      } else if (id == IDOK) {
        if (layout_.defaultButton) act(ActionOf(layout_, *layout_.defaultButton));
      } else if (HIWORD(wParam) == BN_CLICKED && id >= kFirstButtonId &&
                 id < kFirstButtonId + static_cast<int>(kPageButtonCount)) {
        act(ActionOf(layout_, static_cast<PageButton>(id - kFirstButtonId)));
      }
      return 0;
    }
    case WM_CLOSE:
      // The close box is Escape: never an Install. The window goes only when
      // the flow is done.
      act(layout_.onEscape);
      return 0;
    case WM_ENDSESSION:
      // Windows is ending the session: the same as Escape, and a page that
      // waits for its Close is closed.
      if (wParam) {
        if (layout_.onEscape == PageAction::CancelWork) {
          act(PageAction::CancelWork);
        } else {
          answer(layout_.onEscape == PageAction::None ? PageAction::Dismiss : layout_.onEscape);
        }
      }
      return 0;
    case WM_ACTIVATE:
      // The focus goes back where it was, not to the window (DefWindowProc's way).
      if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        focusWhenInactive_ = focus && IsChild(handle(), focus) ? focus : nullptr;
      } else if (focusWhenInactive_ && IsWindowVisible(focusWhenInactive_) && IsWindowEnabled(focusWhenInactive_)) {
        SetFocus(focusWhenInactive_);
      } else {
        SetFocus(layout_.focus ? button(*layout_.focus) : handle());
      }
      return 0;
    case WM_DPICHANGED: {
      dpi_ = TakeSuggestedPlaceForNewDpi(handle(), wParam, lParam);
      layOut();
      return 0;
    }
    case WM_SETTINGCHANGE:
      updateActivity(seen());  // animations may have been switched
      [[fallthrough]];
    case WM_SYSCOLORCHANGE:
      InvalidateRect(handle(), nullptr, TRUE);
      InvalidateRect(bar_, nullptr, FALSE);
      break;
    default:
      break;
  }
  return defaultHandling(message, wParam, lParam);
}

}  // namespace hoplark::renew
