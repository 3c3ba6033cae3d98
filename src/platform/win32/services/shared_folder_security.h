#pragma once

#include <memory>

#include "platform/win32/toolkit/handles.h"
#include "platform/win32/toolkit/windows_api.h"

namespace hoplark::platform::win32 {

// The rights of a folder whose files every account of the machine may change
// (the data folder: one settings file for every account). Built-in Users
// (BU) get modify (0x1301bf: read, write, execute and delete, but neither
// the right to change rights nor to take ownership) on every file made in
// it, whoever makes it (OI, inherited by files; IO, not on the folder
// itself: a user who could delete the folder could put a link to another
// folder in its place). The DACL is not protected (no "P"), so the rights its parent hands
// down (under ProgramData: Administrators and SYSTEM full control, CREATOR
// OWNER) are merged in as the folder is created; "AI" marks it as taking part
// in automatic inheritance, as the folders the system makes do.
inline constexpr wchar_t kSharedFolderRights[] = L"D:AI(A;OIIO;0x1301bf;;;BU)";

// The security attributes that give a new folder these rights.
class SharedFolderSecurity {
 public:
  SharedFolderSecurity();
  SharedFolderSecurity(const SharedFolderSecurity&) = delete;
  SharedFolderSecurity& operator=(const SharedFolderSecurity&) = delete;

  // Null when the descriptor could not be built: the folder then gets the
  // rights of its parent, as any other folder would.
  SECURITY_ATTRIBUTES* attributes() { return descriptor_ ? &attributes_ : nullptr; }

 private:
  UniqueLocalMemory descriptor_;
  SECURITY_ATTRIBUTES attributes_{};
};

}  // namespace hoplark::platform::win32
