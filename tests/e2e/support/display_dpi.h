#pragma once

#include <windows.h>

#include <optional>

namespace hoplark::e2e {

// Sets the DPI that programs started from now on use (Wine reads the user's
// "LogPixels" at each program's start), and puts the old setting back when
// the object goes.
class DpiForNewPrograms {
 public:
  explicit DpiForNewPrograms(DWORD dpi);
  ~DpiForNewPrograms();
  DpiForNewPrograms(const DpiForNewPrograms&) = delete;
  DpiForNewPrograms& operator=(const DpiForNewPrograms&) = delete;

  bool set() const { return set_; }

 private:
  std::optional<DWORD> previous_;  // nothing: the value was not there
  bool set_ = false;
};

}  // namespace hoplark::e2e
