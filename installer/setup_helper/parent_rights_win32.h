#pragma once

#include <string>
#include <vector>

#include "setup/parent_rights.h"

namespace hoplark::setup {

// The folders from `folder`'s parent up to its volume root, each with its
// owner and access list as stored, read from a handle opened without
// following a reparse point.
std::vector<ParentFolder> ReadParents(const std::wstring& folder);

// The account this process runs as, as a SID string, or "".
std::string OwnAccount();

}  // namespace hoplark::setup
