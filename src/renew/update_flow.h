#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "renew/install_scope.h"
#include "renew/ports/accepted_serials.h"
#include "renew/ports/content_digest.h"
#include "renew/ports/hoplark_process.h"
#include "renew/ports/install_records.h"
#include "renew/ports/renew_view.h"
#include "renew/ports/setup_program.h"
#include "renew/ports/signature_check.h"
#include "renew/ports/site_reader.h"
#include "update/version_number.h"

namespace hoplark::renew {

struct RenewPorts {
  RenewView& view;
  SiteReader& site;
  ContentDigest& digest;
  SignatureCheck& signatures;
  AcceptedSerials& serials;
  InstallRecords& records;
  SetupProgram& setup;
  HoplarkProcess& hoplark;
  platform::Clock& clock;
};

// How one run of the updater ended. Only Installed installs anything.
enum class UpdateEnding {
  BadParameters,
  NoPublicKey,
  Offline,
  SiteUnreadable,   // a file of the site missing or larger than it may be
  Cancelled,
  ManifestRefused,
  UpToDate,
  NotesRefused,
  PortableCopy,     // notes and the download page shown; nothing installed
  NotNow,
  SetupRefused,
  HoplarkStillRunning,
  SetupNotStarted,
  SetupStillRunning,  // not ended within kLongestSetupMinutes: left running
  SetupFailed,
  Installed,
};

struct UpdateResult {
  UpdateEnding ending = UpdateEnding::BadParameters;
  std::string text;         // the last page's text; empty when none is shown
  std::string historyPage;  // offered on the last page when not empty
};

// Largest bodies the updater reads into memory.
inline constexpr std::size_t kLargestSignature = 64;
inline constexpr std::size_t kLargestNotes = 1 << 20;

// One run of the updater, from its parameter string to the last page.
// Whatever the ending, Hoplark is running afterwards when it can be: the old
// one is started again when nothing was installed, the new one after an
// install, both as the signed-in user and only when none is running.
class UpdateFlow {
 public:
  // `ownVersion`: the updater's own release (it ships with Hoplark). The
  // manifest is judged against the higher of it and the parameters'
  // version, so that parameters that name a lower version (an elevated run
  // started with them) cannot make an older signed release acceptable.
  UpdateFlow(RenewPorts ports, std::string updaterToken, std::string_view ownVersion)
      : ports_(ports), token_(std::move(updaterToken)), ownVersion_(update::ParseVersionNumber(ownVersion)) {}

  UpdateResult run(std::string_view parameters);

 private:
  UpdateResult check(std::string_view parameters);
  void startHoplarkAgain(UpdateResult& result);

  RenewPorts ports_;
  std::string token_;
  std::optional<update::VersionNumber> ownVersion_;
};

}  // namespace hoplark::renew
