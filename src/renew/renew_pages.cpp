#include "renew/renew_pages.h"

#include <algorithm>
#include <cstdio>

namespace hoplark::renew {

namespace {

void Show(PageLayout& layout, PageButton button) { layout.buttons[static_cast<std::size_t>(button)] = true; }

PageLayout Page(RenewPage page, std::string heading) {
  PageLayout layout;
  layout.page = page;
  layout.heading = std::move(heading);
  return layout;
}

std::string Megabytes(std::uint64_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / 1'000'000.0);
  return text;
}

}  // namespace

PageLayout CheckingPage() {
  auto layout = Page(RenewPage::Checking, "Checking for a newer release of Hoplark...");
  layout.showsActivity = true;
  Show(layout, PageButton::Cancel);
  layout.onEscape = PageAction::CancelWork;
  layout.focus = PageButton::Cancel;
  return layout;
}

PageLayout OfferPage(std::string_view runningVersion, std::string_view latestVersion) {
  auto layout = Page(RenewPage::Offer, "Hoplark " + std::string(latestVersion) + " is available. You have Hoplark " +
                                           std::string(runningVersion) + ".");
  layout.showsNotes = true;
  Show(layout, PageButton::Install);
  Show(layout, PageButton::NotNow);
  layout.defaultButton = PageButton::Install;
  layout.onEscape = PageAction::AnswerNotNow;
  layout.focus = PageButton::Install;
  return layout;
}

PageLayout PortableNotesPage(std::string_view runningVersion, std::string_view latestVersion) {
  auto layout = Page(RenewPage::PortableNotes,
                     "Hoplark " + std::string(latestVersion) + " is available. You have Hoplark " +
                         std::string(runningVersion) +
                         ", a copy that no setup installed: get the new release from the download page.");
  layout.showsNotes = true;
  Show(layout, PageButton::OpenPage);
  Show(layout, PageButton::Close);
  layout.defaultButton = PageButton::OpenPage;
  layout.onEscape = PageAction::Dismiss;
  layout.focus = PageButton::OpenPage;
  layout.openPageLabel = "Open the &download page";
  return layout;
}

PageLayout DownloadingPage() {
  auto layout = Page(RenewPage::Downloading, "Downloading the new release of Hoplark...");
  layout.showsProgress = true;
  Show(layout, PageButton::Cancel);
  layout.onEscape = PageAction::CancelWork;
  layout.focus = PageButton::Cancel;
  return layout;
}

PageLayout InstallingPage() {
  // Setup is running: nothing here may stop it half-way, nor may a log-off
  // that the user has not confirmed.
  auto layout = Page(RenewPage::Installing, "Installing the new release of Hoplark...");
  layout.endOfSessionBlockedBecause = "Installing the new release of Hoplark.";
  return layout;
}

PageLayout EndingPage(std::string_view text, bool offersHistoryPage) {
  auto layout = Page(RenewPage::Ending, std::string(text));
  if (offersHistoryPage) {
    Show(layout, PageButton::OpenPage);
    layout.openPageLabel = "Open the release &history";
  }
  Show(layout, PageButton::Close);
  layout.defaultButton = PageButton::Close;
  layout.onEscape = PageAction::Dismiss;
  layout.focus = PageButton::Close;
  return layout;
}

PageAction ActionOf(const PageLayout& layout, PageButton button) {
  if (!layout.buttons[static_cast<std::size_t>(button)]) return PageAction::None;
  switch (button) {
    case PageButton::OpenPage:
      return PageAction::OpenPage;
    case PageButton::Install:
      return PageAction::AnswerInstall;
    case PageButton::NotNow:
      return PageAction::AnswerNotNow;
    case PageButton::Cancel:
      return PageAction::CancelWork;
    case PageButton::Close:
      return PageAction::Dismiss;
  }
  return PageAction::None;
}

std::string ButtonLabel(const PageLayout& layout, PageButton button) {
  switch (button) {
    case PageButton::OpenPage:
      return layout.openPageLabel;
    case PageButton::Install:
      return "&Install now";
    case PageButton::NotNow:
      return "&Not now";
    case PageButton::Cancel:
      return "Cancel";  // Escape is its key
    case PageButton::Close:
      return "&Close";
  }
  return {};
}

int ProgressPermille(std::uint64_t received, std::uint64_t total) {
  if (total == 0) return 0;
  if (received >= total) return 1000;
  return static_cast<int>(received * 1000 / total);
}

std::string ProgressValueText(std::uint64_t received, std::uint64_t total) {
  if (total == 0) return {};
  return std::to_string(ProgressPermille(received, total) / 10) + "%";
}

BarSpan ActivitySpan(std::uint64_t elapsedMs) {
  constexpr int kBlock = 250;
  // The block's left edge runs from a block before the bar to its end.
  const auto phase = static_cast<int>(elapsedMs % kActivitySweepMs);
  const int left = -kBlock + (1000 + kBlock) * phase / kActivitySweepMs;
  return {std::max(left, 0), std::min(left + kBlock, 1000)};
}

BarSpan StillActivitySpan() { return {375, 625}; }

bool ActivityMoves(const PageLayout& layout, bool windowSeen, bool animationsOn) {
  return layout.showsActivity && windowSeen && animationsOn;
}

std::string DownloadProgressText(std::uint64_t received, std::uint64_t total) {
  if (total == 0) return "Downloaded " + Megabytes(received);
  return "Downloaded " + Megabytes(received) + " of " + Megabytes(total) + " (" +
         std::to_string(ProgressPermille(received, total) / 10) + " %)";
}

}  // namespace hoplark::renew
