#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/win32/toolkit/handles.h"
#include "platform/win32/toolkit/windows_api.h"

namespace hoplark::platform::win32 {

// A folder opened by its path and held while files in it are read or
// written. Any account may write into the shared data folder, and a folder
// made by an older Hoplark or by another account may let its maker rename it
// away and put a junction in its place: a check by path, then a write by
// path, would follow that junction with the writer's rights. So the folder
// itself is opened (FILE_FLAG_OPEN_REPARSE_POINT: a link is opened, not
// followed) without FILE_SHARE_DELETE, so that it cannot be renamed, removed
// or replaced while held; it is held only if the handle shows a folder that
// is no reparse point and whose final path is the one asked for (its parent's
// final path and its own name). Every file is then opened by the handle's
// checks too (see openFile).
//
// A refusal sets the last error to ERROR_REPARSE_POINT_ENCOUNTERED (4395), a
// failure to the system's own.
inline constexpr DWORD kRefusedPlaceError = 4395;  // MinGW's headers lack ERROR_REPARSE_POINT_ENCOUNTERED
class HeldFolder {
 public:
  // `folder`: a full path, with or without a trailing backslash.
  explicit HeldFolder(const std::wstring& folder);
  HeldFolder(const HeldFolder&) = delete;
  HeldFolder& operator=(const HeldFolder&) = delete;

  bool held() const { return folder_ != nullptr; }
  // The last error of the open or the check when not held.
  DWORD error() const { return error_; }

  // Opens the file `name` in the held folder (FILE_FLAG_OPEN_REPARSE_POINT)
  // and keeps the handle only for an ordinary file, no reparse point, with
  // one name (no hard link elsewhere) and its final path inside this folder.
  // Null with the last error set otherwise (a refusal: 4395).
  UniqueHandle openFile(const std::wstring& name, DWORD access, DWORD share, DWORD disposition) const;

  // Renames the entry `from` in the held folder to `to`, replacing an entry
  // of that name. Inside a folder that cannot be swapped meanwhile a rename
  // follows no link: it moves and replaces directory entries (a link's own,
  // never its target's). False with the last error set.
  bool renameFile(const std::wstring& from, const std::wstring& to) const;

 private:
  UniqueHandle folder_;
  std::wstring finalPath_;  // the held folder's, without a trailing backslash
  DWORD error_ = ERROR_SUCCESS;
};

// The folder part and the name of a full file path.
struct FolderAndName {
  std::wstring folder;
  std::wstring name;
};
FolderAndName SplitFilePath(const std::wstring& path);

// The whole content of the file at `path`, read while its folder is held.
// Nothing, with the last error set, when the folder or the file was refused
// or could not be read; a missing file is ERROR_FILE_NOT_FOUND.
std::optional<std::string> ReadFileInHeldFolder(const std::wstring& path);

// Creates the file at `path` when missing, then rewrites it whole with what
// `change` makes of its present content (the empty text for a new file),
// while its folder and the file are held: no other writer, no rename and no
// deletion meanwhile. `change` returns false to write nothing. False, with
// the last error set, when anything failed or was refused.
bool RewriteFileInHeldFolder(const std::wstring& path, const std::function<bool(std::string& content)>& change);

}  // namespace hoplark::platform::win32
