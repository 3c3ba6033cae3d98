#pragma once

#include <string>

#include "renew/ports/accepted_serials.h"

namespace hoplark::platform::win32 {

// The last accepted serial of one major version's manifest, as the REG_QWORD
// value "vMAJOR" under Software\Hoplark\Update: in the user's own hive
// always, and also in the machine's (which only administrators may write)
// when the updater runs elevated for an install for everyone. The higher of
// those that can be read counts. Never in the shared data folder, which
// every account may write: a huge serial there would freeze every account's
// updates.
class Win32AcceptedSerials final : public renew::AcceptedSerials {
 public:
  // `keepForEveryone`: also read and write the machine's record (elevated, for
  // an install for everyone); the machine's record is read in any case.
  Win32AcceptedSerials(unsigned major, bool keepForEveryone);

  std::optional<std::uint64_t> lastAccepted() override;
  void remember(std::uint64_t serial) override;

 private:
  std::wstring valueName_;
  bool keepForEveryone_;
};

}  // namespace hoplark::platform::win32
