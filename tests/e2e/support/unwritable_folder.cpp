#include "support/unwritable_folder.h"

#include <windows.h>

#include <string>

#include "support/linux_attributes.h"
#include "support/wait.h"

namespace hoplark::e2e {
namespace {

bool CanMakeAFileIn(const std::filesystem::path& folder) {
  const std::filesystem::path probe = folder / L"writable.probe";
  const HANDLE file =
      CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

}  // namespace

UnwritableFolder::UnwritableFolder(std::filesystem::path folder)
    : folder_(std::move(folder)), linuxPath_(LinuxPathOf(folder_)) {
  if (linuxPath_.empty()) return;
  StartSetImmutable(linuxPath_, true);
  made_ = WaitUntil([&] { return !CanMakeAFileIn(folder_); }, std::chrono::seconds(5));
}

UnwritableFolder::~UnwritableFolder() {
  if (linuxPath_.empty()) return;
  StartSetImmutable(linuxPath_, false);
  WaitUntil([&] { return CanMakeAFileIn(folder_); }, std::chrono::seconds(5));
}

}  // namespace hoplark::e2e
