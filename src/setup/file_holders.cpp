/*
 * Works out which programs stand in setup's way and asks Restart Manager to close them only when
 * none has to be named instead. SetupAndWhatStartedIt supplies the processes to spare, which reach
 * PlanClosing through Caller. CloseFileHolders registers the files, lists the holders, plans,
 * closes, then lists and plans again, so that success rests on a fresh list where one can be read.
 * RefusalText turns the holders that stop setup into the message.
 */
#include "setup/file_holders.h"

#include <algorithm>

namespace hoplark::setup {
namespace {

bool OfAnotherSession(const Holder& holder, const Caller& caller) { return holder.session != caller.session; }

// Each text completes a line in RefusalText that begins with the program's name.
std::string Why(NotClosed why) {
  switch (why) {
    case NotClosed::AnotherSession: return "runs in another user's session";
    case NotClosed::NoPermission: return "belongs to an account Setup may not close programs of";
    case NotClosed::PartOfWindows: return "is a part of Windows";
    case NotClosed::Service: return "is a service";
    case NotClosed::DidNotClose: return "did not close when asked";
  }
  return {};
}

}  // namespace

std::vector<std::uint32_t> SetupAndWhatStartedIt(
    std::uint32_t setup, const std::vector<ListedProcess>& processes, int steps,
    const std::function<std::optional<std::uint64_t>(std::uint32_t)>& startedAt) {
  std::vector<std::uint32_t> chain{setup};
  // The start of the nearest process below whose start is known: every
  // process that started setup started before it.
  std::optional<std::uint64_t> knownBelow = startedAt(setup);
  // The chain holds at most `steps` + 1 ids, setup's own first.
  for (int step = 0; step < steps; ++step) {
    const auto child = std::find_if(processes.begin(), processes.end(),
                                    [&](const ListedProcess& process) { return process.id == chain.back(); });
    if (child == processes.end() || child->parentId == 0) break;
    const std::uint32_t parent = child->parentId;
    // Reused ids can make the parent links run in a circle.
    if (std::find(chain.begin(), chain.end(), parent) != chain.end()) break;
    const std::optional<std::uint64_t> parentStarted = startedAt(parent);
    // An unknown start on either side does not end the chain. With setup started at 100, its
    // parent unknown and the next one up at 120, 120 is compared with 100 and the chain stops at
    // the parent.
    if (parentStarted && knownBelow && *parentStarted > *knownBelow) break;
    chain.push_back(parent);
    if (parentStarted) knownBelow = parentStarted;
  }
  return chain;
}

ClosingPlan PlanClosing(const HolderList& list, const Caller& caller) {
  ClosingPlan plan;
  for (const Holder& holder : list.holders) {
    // Spared processes go in neither list, so they cannot cause a refusal.
    if (holder.processId == caller.processId ||
        std::find(caller.setupProcesses.begin(), caller.setupProcesses.end(), holder.processId) !=
            caller.setupProcesses.end()) {
      continue;
    }
    // The kind is tested before the session, so a service in another session is named as a
    // service.
    if (holder.kind == HolderKind::Critical || holder.kind == HolderKind::Explorer) {
      plan.toName.push_back({holder, NotClosed::PartOfWindows});
    } else if (holder.kind == HolderKind::Service) {
      plan.toName.push_back({holder, NotClosed::Service});
    } else if (OfAnotherSession(holder, caller) && (!caller.administrator || list.sessionMismatch)) {
      // Restart Manager says itself when it cannot reach another session;
      // a standard user may never close another account's programs.
      plan.toName.push_back({holder, NotClosed::AnotherSession});
    } else if (OfAnotherSession(holder, caller) && list.permissionDenied) {
      // Only holders in other sessions are named for this; one in the caller's own session is
      // still planned for closing.
      plan.toName.push_back({holder, NotClosed::NoPermission});
    } else {
      plan.toClose.push_back(holder);
    }
  }
  return plan;
}

std::string RefusalText(const std::string& folder, const std::vector<NamedHolder>& named) {
  std::string text = "Setup cannot go on while these programs use files in " + folder + ":\r\n\r\n";
  // Setup's texts are short (NSIS strings hold 1024 characters).
  constexpr std::size_t kShown = 6;
  for (std::size_t index = 0; index < named.size() && index < kShown; ++index) {
    const NamedHolder& entry = named[index];
    const std::string name = entry.holder.name.empty() ? "A program" : entry.holder.name;
    text += "- " + name + " (process " + std::to_string(entry.holder.processId) + ", session " +
            std::to_string(entry.holder.session) + ") " + Why(entry.why) + ".\r\n";
  }
  // Eight holders give six lines and then "and 2 more".
  if (named.size() > kShown) text += "- and " + std::to_string(named.size() - kShown) + " more.\r\n";
  text += "\r\nHave them exited, or their users signed out, then run Setup again. Nothing was changed.";
  return text;
}

HoldersResult CloseFileHolders(RestartManager& manager, const std::vector<std::string>& files,
                               const std::string& folder, const Caller& caller, HoldersMode mode) {
  if (files.empty()) return {HoldersOutcome::NoneHeld, {}};
  HolderList before;
  if (!manager.start(files) || !manager.list(before)) return {HoldersOutcome::Unavailable, {}};
  const ClosingPlan plan = PlanClosing(before, caller);
  if (!plan.toName.empty()) return {HoldersOutcome::Refused, RefusalText(folder, plan.toName)};
  if (plan.toClose.empty()) return {HoldersOutcome::NoneHeld, {}};
  // Both modes refuse alike up to here; CheckOnly leaves before anything is asked to close.
  if (mode == HoldersMode::CheckOnly) return {HoldersOutcome::WouldClose, {}};

  const bool shutDown = manager.shutDown();
  // Listed again whatever the answer: what is left is what stops setup.
  std::vector<NamedHolder> left;
  HolderList after;
  if (manager.list(after)) {
    // The new list is judged afresh, so a program that took hold of a file meanwhile counts too.
    const ClosingPlan still = PlanClosing(after, caller);
    for (const Holder& holder : still.toClose) left.push_back({holder, NotClosed::DidNotClose});
    left.insert(left.end(), still.toName.begin(), still.toName.end());
  } else if (!shutDown) {
    // Without a second list, shutDown's answer decides: false names every planned holder, true
    // counts as closed.
    for (const Holder& holder : plan.toClose) left.push_back({holder, NotClosed::DidNotClose});
  }
  if (!left.empty()) return {HoldersOutcome::Refused, RefusalText(folder, left)};
  // Asked of the first plan, since closed programs are gone from the second list.
  const bool closedOwnHoplark = std::any_of(plan.toClose.begin(), plan.toClose.end(), [&](const Holder& holder) {
    return holder.isHoplark && holder.session == caller.session;
  });
  return {closedOwnHoplark ? HoldersOutcome::ClosedThisSessionsHoplark : HoldersOutcome::Closed, {}};
}

}  // namespace hoplark::setup
