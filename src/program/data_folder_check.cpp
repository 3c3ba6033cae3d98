#include "program/data_folder_check.h"

#include "platform/profile.h"

namespace hoplark::host {
namespace {

std::string_view WithoutTrailingBackslash(std::string_view path) {
  if (!path.empty() && path.back() == '\\') path.remove_suffix(1);
  return path;
}

}  // namespace

std::optional<platform::Failure> SettingsWriteFailure(std::optional<platform::Failure> failure) {
  if (failure && failure->number == platform::kRefusedPlaceError) return RefusedDataFolderFailure();
  return failure;
}

std::string RefusedDataFolderText(std::string_view dataPath) {
  return "Hoplark's data folder " + std::string(WithoutTrailingBackslash(dataPath)) +
         " is a link or a file, not a folder. Hoplark neither reads nor writes its settings through it, so it "
         "cannot keep a hotkey you choose.\r\rAsk an administrator to remove it: Hoplark makes the folder again "
         "at its next start.";
}

platform::Failure RefusedDataFolderFailure() {
  return {platform::kRefusedPlaceError,
          "Hoplark's data folder is a link or a file, not a folder: Hoplark does not write through it."};
}

}  // namespace hoplark::host
