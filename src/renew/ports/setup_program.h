#pragma once

#include <cstdint>
#include <string>

#include "platform/port_interface.h"
#include "renew/ports/site_reader.h"

namespace hoplark::renew {

struct DownloadedSetup {
  FetchStatus status = FetchStatus::Offline;
  std::uint64_t size = 0;  // what arrived, when Done
  std::string sha256;      // of what arrived, hashed while it came, when Done
  std::string detail;      // for the log when it failed, as Fetched's
};

// How long the updater waits for setup: a silent setup takes a minute or
// two. One that has not ended by then is left running, so that the updater
// never waits for ever and never stops an install half-way.
inline constexpr int kLongestSetupMinutes = 15;

// How a start of setup went.
enum class SetupOutcome {
  NotStarted,    // for example, security software removed it
  StillRunning,  // started, and not ended within kLongestSetupMinutes
  Ended,
};

struct SetupRun {
  SetupOutcome outcome = SetupOutcome::NotStarted;
  int exitCode = 0;  // when Ended
};

// The setup program of the new release: downloaded into a fresh folder that
// other users cannot write, and held open against writing and deleting from
// the download until it has been started or discarded.
class SetupProgram : public platform::PortInterface {
 public:
  // Downloads `address`, reading no more than `exactSize` bytes (TooLarge
  // beyond). At most one download is held at a time.
  virtual DownloadedSetup download(const std::string& address, std::uint64_t exactSize) = 0;
  // Starts the held download with `arguments`, with the updater's own
  // rights, and waits for it to end, kLongestSetupMinutes at most.
  // Precondition: a download was Done and not discarded.
  virtual SetupRun run(const std::string& arguments) = 0;
  // Whether the held download carries a valid Authenticode signature by the
  // certificate that signed the running updater (the same SHA-256
  // thumbprint). True when the running updater is itself unsigned (a build
  // without a certificate); false on any failure of the check otherwise.
  // Precondition: a download was Done and not discarded.
  virtual bool signedByTheUpdatersPublisher() = 0;
  // Why the last check above was false, for the log; may be empty.
  virtual std::string signerDetail() const { return {}; }
  // Deletes whatever was downloaded, complete or not.
  virtual void discard() = 0;

 protected:
  ~SetupProgram() = default;
};

}  // namespace hoplark::renew
