#pragma once

#include <mutex>
#include <string>

#include "renew/ports/renew_log.h"

namespace hoplark::platform::win32 {

// The updater's log, %LOCALAPPDATA%\Hoplark\k-renew.log: UTF-8 lines, each
// with its time in UTC, appended; past kLargestLog the file is set aside as
// k-renew.old.log and a new one begun. Lines come from both of the
// updater's threads.
//
// The folder belongs to the user, whose unelevated programs may change it
// while an elevated updater writes there: a log that is a link, has a second
// name, or whose folder leads elsewhere is left unwritten.
class Win32RenewLog final : public renew::RenewLog {
 public:
  // The log of the user's local application data; none when that folder is unknown.
  Win32RenewLog();
  // A log at `file` (for the tests).
  explicit Win32RenewLog(std::wstring file);

  void write(std::string_view line) override;
  const std::wstring& file() const { return file_; }

 private:
  bool append(const std::string& line);

  std::wstring file_;
  std::mutex writing_;
};

}  // namespace hoplark::platform::win32
