#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Setup's helper closes the programs that hold the install folder's files,
// in every session (Restart Manager sees them all, where a Local\ mutex and
// FindWindow see only setup's own session and desktop). These are its
// decisions; platform/win32 is only the calls.
namespace hoplark::setup {

// What Restart Manager says a holder is (RM_APP_TYPE).
enum class HolderKind { Window, OtherWindow, Console, Service, Explorer, Critical, Unknown };

struct Holder {
  std::uint32_t processId = 0;
  std::uint32_t session = 0;  // the Terminal Services session it runs in
  std::string name;           // as Restart Manager names it
  HolderKind kind = HolderKind::Unknown;
  bool isHoplark = false;     // its image is the install folder's program file
};

struct HolderList {
  std::vector<Holder> holders;
  // Restart Manager's own reasons (RM_REBOOT_REASON) why it could not shut
  // every holder down.
  bool permissionDenied = false;
  bool sessionMismatch = false;
};

// The port: one Restart Manager session, its files registered by start().
class RestartManager {
 public:
  virtual ~RestartManager() = default;
  // False when Restart Manager cannot be used here (missing, or a session
  // refused): setup then relies on finding Hoplark in its own session.
  virtual bool start(const std::vector<std::string>& files) = 0;
  // Nothing when the list could not be read.
  virtual bool list(HolderList& list) = 0;
  // Asks every holder listed to close (never forced). False when one did
  // not, or when Restart Manager acted on none.
  virtual bool shutDown() = 0;
};

// Who runs the helper.
struct Caller {
  std::uint32_t processId = 0;
  std::uint32_t session = 0;
  bool administrator = false;
  // Setup (or the uninstaller) itself, which started the helper, and what
  // started it: an uninstaller run in place holds its own file, and so does
  // the one, in place too, that started it again with the rights.
  std::vector<std::uint32_t> setupProcesses;
};

// A process as a snapshot of them lists it.
struct ListedProcess {
  std::uint32_t id = 0;
  std::uint32_t parentId = 0;  // of the process that started it, which may have ended
};

// Caller::setupProcesses: `setup` and, at most `steps` steps up, the
// processes that started it. A process keeps its parent's id after the
// parent has ended, and Windows may give that id to a new process, which
// setup would then spare: a parent is left out, and the chain ends, when
// `startedAt` (a process's start time; nothing when it cannot be asked, as
// an administrator of another account may not ask a user's process) shows
// that it started after its child.
std::vector<std::uint32_t> SetupAndWhatStartedIt(
    std::uint32_t setup, const std::vector<ListedProcess>& processes, int steps,
    const std::function<std::optional<std::uint64_t>(std::uint32_t)>& startedAt);

// Why a holder is not closed.
enum class NotClosed { AnotherSession, NoPermission, PartOfWindows, Service, DidNotClose };

struct NamedHolder {
  Holder holder;
  NotClosed why;
};

struct ClosingPlan {
  std::vector<Holder> toClose;
  std::vector<NamedHolder> toName;  // any one of them stops setup
};

// Which holders setup may close and which it must name. Restart Manager
// closes every holder of a session at once, so one that may not be closed
// stops the whole close before anything is closed.
ClosingPlan PlanClosing(const HolderList& list, const Caller& caller);

enum class HoldersMode { CheckOnly, Close };

// The helper's exit codes for this subcommand.
enum class HoldersOutcome : int {
  NoneHeld = 0,
  Refused = 2,               // setup's own code for "not done"
  Unavailable = 3,           // no Restart Manager: setup goes on by its older way
  ClosedThisSessionsHoplark = 10,
  Closed = 11,
  WouldClose = 12,           // CheckOnly: every holder may be closed
};

struct HoldersResult {
  HoldersOutcome outcome = HoldersOutcome::NoneHeld;
  std::string message;  // for a refusal: what to tell the user
};

// Lists the holders of `files` (in the install folder `folder`), refuses
// when one may not be closed, else (Close) closes them and checks that
// none is left.
HoldersResult CloseFileHolders(RestartManager& manager, const std::vector<std::string>& files,
                               const std::string& folder, const Caller& caller, HoldersMode mode);

// The refusal's text.
std::string RefusalText(const std::string& folder, const std::vector<NamedHolder>& named);

}  // namespace hoplark::setup
