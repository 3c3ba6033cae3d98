#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

// The updater's window, "Hoplark Update", as a user finds it: its page's
// texts and buttons, found by their class and text, never by position.
namespace hoplark::e2e {

class UpdaterWindow {
 public:
  // The visible "Hoplark Update" window once one shows; nothing when none
  // does in time.
  static std::optional<UpdaterWindow> WaitForIt();

  HWND window() const { return window_; }
  DWORD processId() const;
  // The texts of its visible labels (the page's heading first).
  std::vector<std::wstring> labels() const;
  // Whether some label's text holds `fragment`.
  bool says(const std::wstring& fragment) const;
  // Waits until some label holds `fragment`.
  bool waitUntilItSays(const std::wstring& fragment) const;
  // The visible, enabled button whose text is `text` (access key marks
  // included: "&Install now"); null when the page shows none.
  HWND button(const std::wstring& text) const;
  // Waits for that button and clicks it (BM_CLICK, posted: the click's work
  // may take a while).
  bool click(const std::wstring& text) const;
  // The text of its notes (a RichEdit); empty when none shows.
  std::wstring notes() const;
  // Brings it to the foreground and presses Enter there.
  bool pressEnter() const;
  // For a failure message: every label.
  std::string describe() const;

 private:
  explicit UpdaterWindow(HWND window) : window_(window) {}
  HWND window_;
};

// Whether a "Hoplark Update" window shows.
bool AnUpdaterWindowShows();

}  // namespace hoplark::e2e
