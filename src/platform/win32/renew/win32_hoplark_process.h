#pragma once

#include <string>

#include "platform/elevation.h"
#include "renew/ports/hoplark_process.h"
#include "renew/ports/renew_log.h"

namespace hoplark::platform::win32 {

// Hoplark of this session, known by its single-instance mutex, and started
// again from the program's folder as the signed-in user (start_route.h).
class Win32HoplarkProcess final : public renew::HoplarkProcess {
 public:
  // The longest waitForEnd() waits.
  static constexpr unsigned kEndDeadlineMs = 30'000;

  // `programFolder`: the updater's own folder, with its final backslash.
  Win32HoplarkProcess(std::wstring programFolder, Elevation& elevation, renew::RenewLog& log);

  bool isRunning() override;
  bool waitForEnd() override;
  bool startAsSignedInUser() override;

 private:
  std::wstring programFolder_;
  Elevation& elevation_;
  renew::RenewLog& log_;
};

}  // namespace hoplark::platform::win32
