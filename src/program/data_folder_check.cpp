#include "program/data_folder_check.h"

namespace hoplark::host {
namespace {

std::string_view WithoutTrailingBackslash(std::string_view path) {
  if (!path.empty() && path.back() == '\\') path.remove_suffix(1);
  return path;
}

}  // namespace

bool MayWriteInDataFolder(platform::FileSystem& files, std::string_view dataPath, std::string_view file) {
  using platform::PathKind;
  const auto folder = files.pathKind(WithoutTrailingBackslash(dataPath));
  if (folder == PathKind::Link || folder == PathKind::File) return false;
  // A missing folder is left to the write, which fails with its own reason.
  const auto kind = files.pathKind(file);
  return kind != PathKind::Link && kind != PathKind::Folder;
}

std::string RefusedDataFolderText(std::string_view dataPath) {
  return "Hoplark's data folder " + std::string(WithoutTrailingBackslash(dataPath)) +
         " is a link or a file, not a folder. Hoplark neither reads nor writes its settings through it, so it "
         "cannot keep a hotkey you choose.\r\rAsk an administrator to remove it: Hoplark makes the folder again "
         "at its next start.";
}

platform::Failure RefusedDataFolderFailure() {
  return {4395, "Hoplark's data folder is a link or a file, not a folder: Hoplark does not write through it."};
}

}  // namespace hoplark::host
