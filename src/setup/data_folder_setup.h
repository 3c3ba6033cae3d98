#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Setup for everyone and the shared data folder (%ProgramData%\Hoplark). Any
// account may make that folder first, and its maker owns it and may hold a
// handle opened with WRITE_DAC or DELETE across any change setup makes to
// it; it could later swap the folder for a link. So setup never adopts a
// folder it did not make with its own descriptor: it moves one aside, makes
// a fresh one, and carries over the bytes of the two files only. The
// uninstaller deletes there by handle, never through a link.
namespace hoplark::setup {

// What stands at the data folder's place, as read from one handle opened
// without following a reparse point.
enum class PlaceKind { Nothing, Folder, Link, File };

struct DataFolderFacts {
  PlaceKind kind = PlaceKind::Nothing;
  // Owned by Administrators or SYSTEM, with exactly the data folder's
  // protected access list: a folder setup made itself.
  bool madeBySetup = false;
};

// A file of the old folder, from a handle opened without following a
// reparse point.
struct FileFacts {
  bool reparsePoint = false;
  bool directory = false;
  std::uint64_t size = 0;
  std::uint32_t links = 1;  // hard links: another name of another file
};

// Larger than any settings file or first-start record setup would carry.
inline constexpr std::uint64_t kLargestCarriedFile = 64 * 1024;

// A plain file of its own, small: anything else is not carried over (its
// bytes might be another file's, read with an administrator's rights).
bool MayCarryOver(const FileFacts& file);

// The port: the data folder's place, held open from inspect() to the end.
class DataFolderPlace {
 public:
  virtual ~DataFolderPlace() = default;
  // Opens what stands there; nothing when it is held so that setup cannot
  // keep it from being renamed (another handle with DELETE).
  virtual std::optional<DataFolderFacts> inspect() = 0;
  // Renames the folder held open to `name` beside it.
  virtual bool moveAside(const std::string& name) = 0;
  // Makes the folder anew with setup's descriptor; false when anything
  // stands there (made meanwhile by another account).
  virtual bool makeFresh() = 0;
  // The facts and bytes of `name` in the folder moved aside.
  virtual std::optional<FileFacts> asideFile(const std::string& name) = 0;
  virtual std::optional<std::string> readAsideFile(const std::string& name) = 0;
  // Writes a new file in the fresh folder; false when one is there.
  virtual bool writeFreshFile(const std::string& name, const std::string& bytes) = 0;
};

enum class DataFolderOutcome : int {
  Ready = 0,     // made fresh, or kept: setup made it
  Refused = 2,   // setup's own code for "not done"; nothing was changed
  MovedAside = 4,
};

struct DataFolderResult {
  DataFolderOutcome outcome = DataFolderOutcome::Ready;
  std::string message;                 // what setup tells
  std::vector<std::string> carried;    // the files carried over
};

// The name of the folder moved aside, which says what it is; `stamp` is
// the time as "YYYY-MM-DD HH-MM-SS", and `attempt` (from 1) tells apart
// two folders set aside within one second.
std::string AsideName(const std::string& folderName, const std::string& stamp, int attempt = 1);

// How often setup looks at a place it found empty when it could not make
// the folder there.
inline constexpr int kLooksAtAnEmptyPlace = 3;

// How many names setup tries before it gives up moving a folder aside.
inline constexpr int kAsideAttempts = 9;

// `folder` is the data folder's path, for the texts; `files` the names to
// carry over.
DataFolderResult PrepareDataFolder(DataFolderPlace& place, const std::string& folder, const std::string& folderName,
                                   const std::vector<std::string>& files, const std::string& stamp);

// The uninstaller: a folder it may delete Hoplark's files in is a folder
// (no reparse point) whose final path, as Windows resolves the handle, is
// the expected one (compared as Windows compares names; "\\?\" aside).
bool MayRemoveIn(const DataFolderFacts& facts, const std::string& finalPath, const std::string& expected);

}  // namespace hoplark::setup
