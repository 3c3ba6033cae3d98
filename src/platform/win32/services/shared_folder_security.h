#pragma once

#include <memory>

#include "platform/win32/toolkit/handles.h"
#include "platform/win32/toolkit/windows_api.h"

namespace hoplark::platform::win32 {

// The rights of a folder whose files every account of the machine may change
// (the data folder: one settings file for every account), whoever made it.
// The DACL is protected ("P"): nothing is inherited from the parent, so
// ProgramData's CREATOR OWNER full control never reaches it, and no account
// but Administrators and SYSTEM may change its rights, delete it, or replace
// it with a link. "AI" marks it as taking part in automatic inheritance, as
// the folders the system makes do.
// - SYSTEM and Administrators (SY, BA): full control of the folder and of
//   everything in it (OICI).
// - Built-in Users (BU), on the folder itself: list and read it (0x1200a9)
//   and make files in it (FILE_ADD_FILE, 2), but no subfolder, no deletion
//   of it and no change of its rights.
// - Built-in Users on the files made in it (OIIO): modify (0x1301bf: read,
//   write, execute and delete, but neither the right to change rights nor
//   to take ownership).
// - OWNER RIGHTS (OW, S-1-3-4): an owner otherwise always has WRITE_DAC, and
//   the folder's owner is whoever made it. With this entry the owner has only
//   what it grants (read) besides the entries above; inherited by the files
//   too, so the maker of the settings file cannot lock other accounts out.
inline constexpr wchar_t kSharedFolderRights[] =
    L"D:PAI(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;;0x1200ab;;;BU)(A;OIIO;0x1301bf;;;BU)(A;OICI;0x1200a9;;;OW)";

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
