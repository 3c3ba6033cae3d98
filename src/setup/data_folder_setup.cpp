/*
 * Decides what becomes of the data folder's place and drives a DataFolderPlace through it.
 * PrepareDataFolder inspects first, then keeps a folder setup made, fills an empty place, refuses
 * a link or a file, or moves a foreign folder aside, makes a fresh one and copies the named files
 * that pass MayCarryOver. Each step relies on the one before, so the port's calls must keep this
 * order. MayRemoveIn is the separate check for removal.
 */
#include "setup/data_folder_setup.h"

#include <algorithm>
#include <cctype>

namespace hoplark::setup {
namespace {

// Reduces a path to a form for comparison only: "\\?\C:\Data\" becomes "c:\data".
std::string Comparable(std::string path) {
  if (path.rfind(R"(\\?\)", 0) == 0) path.erase(0, 4);
  while (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  // std::tolower is undefined for negative values other than EOF, so each byte goes in as unsigned
  // char.
  std::transform(path.begin(), path.end(), path.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return path;
}

}  // namespace

// The size limit is inclusive: a file of exactly 65536 bytes passes.
bool MayCarryOver(const FileFacts& file) {
  return !file.reparsePoint && !file.directory && file.links == 1 && file.size <= kLargestCarriedFile;
}

// Attempt 1 ends in the stamp alone; attempt 2 adds ", 2" before the closing bracket.
std::string AsideName(const std::string& folderName, const std::string& stamp, int attempt) {
  const std::string count = attempt > 1 ? ", " + std::to_string(attempt) : "";
  return folderName + " (set aside by Setup " + stamp + count + ")";
}

DataFolderResult PrepareDataFolder(DataFolderPlace& place, const std::string& folder, const std::string& folderName,
                                   const std::vector<std::string>& files, const std::string& stamp) {
  std::optional<DataFolderFacts> facts = place.inspect();
  // Something that appears where nothing was (a folder whose deletion was
  // still pending, or another account's) is looked at again for what it
  // is: it is never adopted.
  for (int look = 1; facts && facts->kind == PlaceKind::Nothing && look < kLooksAtAnEmptyPlace; ++look) {
    // At most two tries here; if the third look still finds nothing, the switch below makes the
    // last try.
    if (place.makeFresh()) return {DataFolderOutcome::Ready, {}, {}};
    facts = place.inspect();
  }
  if (!facts) {
    return {DataFolderOutcome::Refused,
            folder + " is in use by another program, and Setup cannot replace it.\r\n\r\nClose the programs that "
                     "use it, or restart Windows, then run Setup again. Nothing was changed.",
            {}};
  }
  switch (facts->kind) {
    case PlaceKind::Link:
      return {DataFolderOutcome::Refused,
              folder + " is a link to another place, not a folder.\r\n\r\nSetup changes nothing through a link "
                       "there. Remove the link, then run Setup again.",
              {}};
    case PlaceKind::File:
      return {DataFolderOutcome::Refused,
              folder + " is a file, not a folder, and Hoplark keeps its settings there.\r\n\r\nRemove or rename the "
                       "file, then run Setup again.",
              {}};
    case PlaceKind::Folder:
      // A folder setup did not make leaves the switch and goes on to the move below.
      if (facts->madeBySetup) return {DataFolderOutcome::Ready, {}, {}};
      break;
    case PlaceKind::Nothing:
      if (!place.makeFresh()) {
        return {DataFolderOutcome::Refused, "Setup could not make " + folder + ". Nothing was changed.", {}};
      }
      return {DataFolderOutcome::Ready, {}, {}};
  }

  std::string aside;
  bool moved = false;
  // `aside` keeps the name that worked, which the messages below quote.
  for (int attempt = 1; attempt <= kAsideAttempts && !moved; ++attempt) {
    aside = AsideName(folderName, stamp, attempt);
    moved = place.moveAside(aside);
  }
  if (!moved) {
    return {DataFolderOutcome::Refused,
            "Setup could not move aside " + folder + ", which another account made.\r\n\r\nNothing was changed.", {}};
  }
  if (!place.makeFresh()) {
    return {DataFolderOutcome::Refused,
            "Another program made " + folder + " again while Setup replaced it.\r\n\r\nSetup moved the earlier "
                                               "folder aside as \"" + aside + "\". Run Setup again.",
            {}};
  }
  DataFolderResult result{DataFolderOutcome::MovedAside, {}, {}};
  std::string left;
  for (const std::string& name : files) {
    const std::optional<FileFacts> file = place.asideFile(name);
    if (!file) continue;  // not there
    std::optional<std::string> bytes;
    if (MayCarryOver(*file)) bytes = place.readAsideFile(name);
    // The size is tested again on the bytes read, because the facts came from an earlier call. A
    // file that fails any of these tests is named in `left` and does not stop the rest.
    if (bytes && bytes->size() <= kLargestCarriedFile && place.writeFreshFile(name, *bytes)) {
      result.carried.push_back(name);
    } else {
      left += (left.empty() ? "" : ", ") + name;
    }
  }
  result.message = "Setup moved " + folder + ", which another account had made, aside as \"" + aside +
                   "\" and made it anew, so that no account but the administrators' may change its rights.";
  if (!left.empty()) result.message += " Not carried over (not a plain file of its own): " + left + ".";
  return result;
}

// An empty `expected` is refused first, or it would equal an empty final path.
bool MayRemoveIn(const DataFolderFacts& facts, const std::string& finalPath, const std::string& expected) {
  return facts.kind == PlaceKind::Folder && !expected.empty() && Comparable(finalPath) == Comparable(expected);
}

}  // namespace hoplark::setup
