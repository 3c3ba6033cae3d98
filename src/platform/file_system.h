#pragma once

#include <string_view>

#include "platform/port_interface.h"

namespace hoplark::platform {

// What is at a path itself, a link there not followed.
enum class PathKind {
  Missing,
  Folder,
  File,
  Link,  // a junction, a symbolic link or any other reparse point, to whatever it leads
};

// Tests and changes of files and folders, by full path.
class FileSystem : public PortInterface {
 public:
  virtual bool folderExists(std::string_view path) = 0;
  virtual PathKind pathKind(std::string_view path) = 0;
  // An ordinary file: not a folder.
  virtual bool fileExists(std::string_view path) = 0;
  // A normal file at exactly this path, as a directory search finds one: not
  // a folder, not hidden, not a system file. False when the search fails.
  virtual bool normalFileExists(std::string_view path) = 0;
  // Creates one folder whose parent exists, in which every user of the
  // machine may change the files: the settings there are shared by every
  // account. Whoever makes it, its owner may not change its rights, and no
  // other account may delete, rename or replace it. False when it could not
  // be made (something is there already included).
  virtual bool createSharedFolder(std::string_view path) = 0;
  // Whether `folder` (ending in a backslash) holds a file matching a wildcard
  // pattern such as "*.ini".
  virtual bool anyFileMatches(std::string_view folder, std::string_view pattern) = 0;
  // Copies a file, replacing the target. The target is written while its
  // folder is held: a link in the folder's place or the target's is refused,
  // never followed. False on failure or refusal.
  virtual bool copyFile(std::string_view from, std::string_view to) = 0;
  virtual bool deleteFile(std::string_view path) = 0;

 protected:
  ~FileSystem() = default;
};

}  // namespace hoplark::platform
