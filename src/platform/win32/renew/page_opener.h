#pragma once

#include <string>

#include "platform/elevation.h"
#include "renew/ports/renew_log.h"

namespace hoplark::platform::win32 {

// Opens a page of the web site (the release history, the download page) in
// the user's browser as the signed-in user: through the desktop shell when
// the updater is elevated, so that no browser runs with its rights. Needs
// COM on the calling thread.
class PageOpener {
 public:
  PageOpener(Elevation& elevation, renew::RenewLog& log) : elevation_(elevation), log_(log) {}
  PageOpener(const PageOpener&) = delete;
  PageOpener& operator=(const PageOpener&) = delete;

  // False when it could not be opened.
  bool open(const std::string& address);

 private:
  Elevation& elevation_;
  renew::RenewLog& log_;
};

}  // namespace hoplark::platform::win32
