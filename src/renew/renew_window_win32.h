#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/win32/renew/cancel_signal.h"
#include "platform/win32/renew/progress_annotation.h"
#include "platform/win32/toolkit/gdi_handles.h"
#include "platform/win32/toolkit/handles.h"
#include "platform/win32/toolkit/system_library.h"
#include "platform/win32/windowing/window_base.h"
#include "renew/ports/renew_view.h"
#include "renew/renew_pages.h"

namespace hoplark::renew {

// The updater's one window, "Hoplark Update". The update flow runs on a
// worker thread (run()); the window lives on the thread that called run().
// The view's methods are called by the flow on the worker: each hands its
// page to the window's thread and, for the offer and the last pages, waits
// there for the user's answer. Pages are laid out from renew_pages.h.
//
// Keys come through the program's dialog-key dispatch: Tab moves among the
// page's buttons and notes, an access key clicks its button, Enter clicks the
// focused button or else the page's default, Escape and the close box do the
// page's escape (never Install). System colours only, so high contrast
// holds; fonts and places are scaled to the monitor's DPI, again on
// WM_DPICHANGED. The bar is painted (comctl32 is not loaded for it) and
// annotated so that screen readers hear a progress bar; while setup runs,
// the window holds off a log-off with its reason.
class RenewWindowWin32 final : public RenewView, private platform::win32::WindowBase {
 public:
  // Child-window ids: the buttons from kFirstButtonId in PageButton's order,
  // then the texts. Clear of IDOK and IDCANCEL, which the dialog keys send.
  static constexpr int kFirstButtonId = 100;
  static constexpr int kHeadingId = 200;
  static constexpr int kNotesLabelId = 201;
  static constexpr int kNotesId = 202;
  static constexpr int kStatusId = 203;
  static constexpr int kProgressId = 204;
  // The moving bar's timer on the checking page.
  static constexpr UINT_PTR kActivityTimerId = 1;

  // `openPage` opens a page of the web site as the signed-in user (on this
  // thread); false when it could not.
  RenewWindowWin32(platform::win32::CancelSignal& cancel, std::function<bool(const std::string&)> openPage);
  ~RenewWindowWin32() override;
  RenewWindowWin32(const RenewWindowWin32&) = delete;
  RenewWindowWin32& operator=(const RenewWindowWin32&) = delete;

  using WindowBase::handle;

  // Shows the window and runs `work` on a thread of its own (with COM),
  // handling the window's messages until `work` has returned; then the
  // window goes. Without a window (none could be made), the pages are
  // answered without the user: the offer as Not now, the last page as a
  // message box.
  void run(const std::function<void()>& work);

  // The download's progress, from any thread (SetupDownload's Progress).
  void reportProgress(std::uint64_t received, std::uint64_t total);

  // RenewView, called from the worker thread.
  void showChecking() override;
  OfferAnswer offer(const std::string& runningVersion, const std::string& latestVersion,
                    const std::string& notesRtf) override;
  void showNotesForPortableCopy(const std::string& runningVersion, const std::string& latestVersion,
                                const std::string& notesRtf, const std::string& downloadPage) override;
  void showDownloading() override;
  bool showInstalling() override;
  void showEnding(const std::string& text, const std::string& historyPage) override;

 private:
  struct PageRequest;

  bool create();
  PageAction show(PageLayout layout, const std::string& notesRtf = {}, const std::string& link = {},
                  bool waits = false);
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void applyPage(PageRequest& request);
  void act(PageAction action);
  void answer(PageAction action);
  void layOut();
  void updateProgress();
  void updateActivity(bool windowSeen);
  bool seen() const;
  void applyEndOfSessionBlock();
  void drawBar(const DRAWITEMSTRUCT& item) const;
  void paintBar(HDC dc, RECT bar) const;
  HWND button(PageButton which) const { return buttons_[static_cast<std::size_t>(which)]; }
  RECT progressBar() const;
  int scaled(int dips) const;

  platform::win32::CancelSignal& cancel_;
  std::function<bool(const std::string&)> openPage_;
  // RICHEDIT50W; kept to the end: the window class must outlive its controls.
  platform::win32::SystemLibrary richEdit_{L"msftedit.dll",
                                           platform::win32::SystemLibrary::Lifetime::UntilTheProcessEnds};
  UINT dpi_ = 96;
  platform::win32::UniqueFont font_;
  HWND heading_ = nullptr;
  HWND notesLabel_ = nullptr;
  HWND notes_ = nullptr;
  HWND status_ = nullptr;
  HWND bar_ = nullptr;
  // Made and taken back while the window lives, on its thread.
  std::optional<platform::win32::ProgressAnnotation> barAnnotation_;
  bool activityMoves_ = false;
  ULONGLONG activityStart_ = 0;
  bool endOfSessionBlocked_ = false;
  std::array<HWND, kPageButtonCount> buttons_{};
  PageLayout layout_;
  std::string link_;
  PageRequest* pending_ = nullptr;  // the page whose answer the worker waits for
  std::atomic<bool> workDone_{false};
  std::atomic<std::uint64_t> received_{0};
  std::atomic<std::uint64_t> total_{0};
  std::atomic<bool> progressPosted_{false};
  bool cancelling_ = false;
  HWND focusWhenInactive_ = nullptr;
};

}  // namespace hoplark::renew
