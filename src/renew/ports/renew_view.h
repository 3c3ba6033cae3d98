#pragma once

#include <string>

#include "platform/port_interface.h"

namespace hoplark::renew {

enum class OfferAnswer { Install, NotNow };

// The updater's one window, "Hoplark Update", page by page.
class RenewView : public platform::PortInterface {
 public:
  virtual void showChecking() = 0;
  // The offer with the verified notes (RTF). Only an explicit Install
  // installs; closing the window or Escape is NotNow.
  virtual OfferAnswer offer(const std::string& runningVersion, const std::string& latestVersion,
                            const std::string& notesRtf) = 0;
  // For a copy that no install owns: the verified notes and a button that
  // opens `downloadPage`; returns when the user closes the window.
  virtual void showNotesForPortableCopy(const std::string& runningVersion, const std::string& latestVersion,
                                        const std::string& notesRtf, const std::string& downloadPage) = 0;
  virtual void showDownloading() = 0;
  // The page while setup runs. False when the user cancelled the download
  // too late to stop it (while its last bytes came or it was checked): then
  // setup must not run.
  virtual bool showInstalling() = 0;
  // The last page: `text`, with a button that opens `historyPage` when it is
  // not empty. Returns when the user closes the window.
  virtual void showEnding(const std::string& text, const std::string& historyPage) = 0;

 protected:
  ~RenewView() = default;
};

}  // namespace hoplark::renew
