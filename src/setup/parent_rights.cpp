#include "setup/parent_rights.h"

#include <array>
#include <string_view>

namespace hoplark::setup {
namespace {

constexpr std::uint32_t kDelete = 0x10000, kWriteDac = 0x40000, kWriteOwner = 0x80000, kDeleteChild = 0x40,
                        kGenericAll = 0x10000000;
constexpr std::string_view kSystem = "S-1-5-18", kAdministrators = "S-1-5-32-544",
                           kTrustedInstaller = "S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464",
                           kCreatorOwner = "S-1-3-0", kOwnerRights = "S-1-3-4";

bool Trusted(const std::string& sid, const std::string& ownAccount) {
  return sid == kSystem || sid == kAdministrators || sid == kTrustedInstaller || (!ownAccount.empty() && sid == ownAccount);
}

// The entries that apply to the folder itself: its own, or for a folder
// setup has yet to make, those the nearest existing folder above hands to
// new subfolders (once only, when not propagated further).
std::vector<AccessEntry> Effective(const std::vector<ParentFolder>& parents, std::size_t index) {
  if (parents[index].exists) {
    std::vector<AccessEntry> own;
    for (const AccessEntry& entry : parents[index].entries) {
      if ((entry.flags & kInheritOnly) == 0) own.push_back(entry);
    }
    return own;
  }
  std::size_t above = index + 1;
  while (above < parents.size() && !parents[above].exists) ++above;
  std::vector<AccessEntry> inherited;
  if (above == parents.size()) return inherited;
  const bool direct = above == index + 1;
  for (const AccessEntry& entry : parents[above].entries) {
    if ((entry.flags & kContainerInherit) == 0) continue;
    if ((entry.flags & kNoPropagateInherit) && !direct) continue;
    inherited.push_back(entry);
  }
  return inherited;
}

// Rights on a folder that let an account replace what is below it.
std::string Danger(std::uint32_t mask, bool root) {
  if (mask & kGenericAll) return "full control";
  if (mask & kWriteDac) return "the right to change its rights";
  if (mask & kWriteOwner) return "the right to take it over";
  if (mask & kDeleteChild) return "the right to delete or rename what is in it";
  if ((mask & kDelete) && !root) return "the right to rename or delete it";
  return {};
}

}  // namespace

std::optional<ParentRefusal> UnsafeParent(const std::vector<ParentFolder>& parents, const std::string& ownAccount) {
  for (std::size_t index = 0; index < parents.size(); ++index) {
    const ParentFolder& parent = parents[index];
    const bool root = index + 1 == parents.size();
    if (parent.exists) {
      if (parent.reparsePoint) return ParentRefusal{parent.path, "is a link to another folder"};
      if (!parent.readable) return ParentRefusal{parent.path, "has rights Setup cannot read"};
      if (!Trusted(parent.owner, ownAccount)) return ParentRefusal{parent.path, "belongs to another account"};
    }
    for (const AccessEntry& entry : Effective(parents, index)) {
      // A deny entry only takes rights away; CREATOR OWNER on the folder
      // itself is nobody's; OWNER RIGHTS is the owner's, trusted here.
      if (!entry.allow || entry.sid == kCreatorOwner || entry.sid == kOwnerRights) continue;
      if (Trusted(entry.sid, ownAccount)) continue;
      const std::string danger = Danger(entry.mask, root);
      if (!danger.empty()) {
        return ParentRefusal{parent.path, (parent.exists ? "gives " : "would give ") + entry.sid + " " + danger};
      }
    }
  }
  return std::nullopt;
}

std::string ParentRefusalText(const std::string& installFolder, const ParentRefusal& refusal) {
  return installFolder + " is in a folder that other accounts may change: " + refusal.path + " " + refusal.why +
         ".\r\n\r\nHoplark for everyone starts in every account: choose a folder under Program Files, or one whose "
         "parent folders only administrators may change.";
}

}  // namespace hoplark::setup
