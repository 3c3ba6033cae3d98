#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The pages of the updater's window, "Hoplark Update": what each shows, which
// buttons it has, what Enter, Escape and the close box do there and where the
// keyboard focus goes. The Win32 view only applies this.
namespace hoplark::renew {

inline constexpr std::string_view kRenewWindowTitle = "Hoplark Update";

enum class RenewPage { Checking, Offer, PortableNotes, Downloading, Installing, Ending };

// The window's buttons, in tab order (left to right at the window's foot).
enum class PageButton : std::size_t { OpenPage, Install, NotNow, Cancel, Close };
inline constexpr std::size_t kPageButtonCount = 5;

// What a button, Enter or Escape does.
enum class PageAction {
  None,
  AnswerInstall,  // the offer's answer
  AnswerNotNow,   // the offer's answer
  CancelWork,     // cancels the check or the download
  OpenPage,       // opens the release history or the download page
  Dismiss,        // the user has read the page: the run may end
};

struct PageLayout {
  RenewPage page = RenewPage::Checking;
  std::string heading;
  bool showsNotes = false;
  bool showsProgress = false;  // the download's bar, filling, and its figures
  // The bar moves without a figure: the page waits for something of unknown
  // length (the network), and the motion shows it has not stalled.
  bool showsActivity = false;
  std::array<bool, kPageButtonCount> buttons{};
  // Enter's button when the focus is on no button; nothing: Enter does nothing.
  std::optional<PageButton> defaultButton;
  // Escape and the window's close box. Never AnswerInstall: only an explicit
  // Install installs.
  PageAction onEscape = PageAction::None;
  // Where the focus goes when the page appears; nothing: the window itself.
  std::optional<PageButton> focus;
  std::string openPageLabel;  // the OpenPage button's text, with its access key
  // Not empty: the page holds off a log-off or shutdown, and Windows shows
  // this as the reason (short, as the user reads it in a hurry).
  std::string endOfSessionBlockedBecause;
};

PageLayout CheckingPage();
PageLayout OfferPage(std::string_view runningVersion, std::string_view latestVersion);
PageLayout PortableNotesPage(std::string_view runningVersion, std::string_view latestVersion);
PageLayout DownloadingPage();
PageLayout InstallingPage();
// The last page: `text` and, when `offersHistoryPage`, a button that opens it.
PageLayout EndingPage(std::string_view text, bool offersHistoryPage);

// What `button` does on `layout`'s page; None for a button the page lacks.
PageAction ActionOf(const PageLayout& layout, PageButton button);

// A button's text with its access key ("&Install now").
std::string ButtonLabel(const PageLayout& layout, PageButton button);

// The download's state for the page and for screen readers:
// "Downloaded 1.2 MB of 3.4 MB (35 %)"; before the size is known, "Downloaded 1.2 MB".
std::string DownloadProgressText(std::uint64_t received, std::uint64_t total);
// The download's progress in thousandths, 0 to 1000; 0 while the size is unknown.
int ProgressPermille(std::uint64_t received, std::uint64_t total);
// The bar's value for screen readers: "35%"; empty while the size is unknown.
std::string ProgressValueText(std::uint64_t received, std::uint64_t total);

// A stretch of the bar, in thousandths of its length from its left end.
struct BarSpan {
  int from = 0;
  int to = 0;
  bool operator==(const BarSpan&) const = default;
};

// How long one sweep of the moving bar takes, and how often it is drawn.
inline constexpr int kActivitySweepMs = 2000;
inline constexpr int kActivityFrameMs = 40;

// The moving bar's block `elapsedMs` after it began: a quarter of the bar
// that comes in at the left, leaves at the right and comes in again, cut to
// the bar. Without motion (animations switched off in Windows), the still
// look: the middle of the bar.
BarSpan ActivitySpan(std::uint64_t elapsedMs);
BarSpan StillActivitySpan();
// Whether the bar moves: only on a page that shows activity, while the
// window can be seen and Windows' client-area animations are on.
bool ActivityMoves(const PageLayout& layout, bool windowSeen, bool animationsOn);

}  // namespace hoplark::renew
