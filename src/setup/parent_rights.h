#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Setup for everyone protects its install folder, but a folder is only as
// safe as the folders above it: whoever may rename a parent away (DELETE on
// it, or FILE_DELETE_CHILD on its own parent), change its rights or its
// owner, or owns it, can put a folder of their own in the protected one's
// place, and the machine-wide Run value would start what they put there in
// every account. These are the decisions; the adapter reads owners and
// access lists.
namespace hoplark::setup {

// One access-control entry, as stored (generic rights not mapped).
struct AccessEntry {
  bool allow = true;
  std::uint32_t flags = 0;  // ACE flags: kObjectInherit, kContainerInherit, ...
  std::uint32_t mask = 0;
  std::string sid;          // "S-1-5-32-545"
};

inline constexpr std::uint32_t kObjectInherit = 0x1, kContainerInherit = 0x2, kNoPropagateInherit = 0x4,
                               kInheritOnly = 0x8;

// One folder on the way from the install folder up to the volume root.
struct ParentFolder {
  std::string path;
  bool exists = true;        // a folder setup is about to make inherits from the next one up
  bool readable = true;      // its owner and access list could be read
  bool reparsePoint = false; // a junction or a symbolic link
  std::string owner;
  std::vector<AccessEntry> entries;
  bool protectedList = false;  // inherits nothing from above
};

struct ParentRefusal {
  std::string path;
  std::string why;
};

// `parents` runs from the install folder's parent up to the root (last).
// `ownAccount` is the administrator's account setup runs as (Windows may
// make it the owner of what it makes). Nothing when every parent is safe.
std::optional<ParentRefusal> UnsafeParent(const std::vector<ParentFolder>& parents, const std::string& ownAccount);

std::string ParentRefusalText(const std::string& installFolder, const ParentRefusal& refusal);

}  // namespace hoplark::setup
