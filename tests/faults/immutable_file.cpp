#include "immutable_file.h"

#include <windows.h>

#include "support/linux_attributes.h"
#include "support/wait.h"

namespace hoplark::faults {
namespace {

bool CanWrite(const std::filesystem::path& file) {
  const HANDLE opened = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (opened == INVALID_HANDLE_VALUE) return false;
  CloseHandle(opened);
  return true;
}

}  // namespace

ImmutableFile::ImmutableFile(std::filesystem::path file) : file_(std::move(file)), linuxPath_(e2e::LinuxPathOf(file_)) {
  if (linuxPath_.empty()) return;
  e2e::StartSetImmutable(linuxPath_, true);
  made_ = e2e::WaitUntil([&] { return !CanWrite(file_); }, std::chrono::seconds(10));
}

ImmutableFile::~ImmutableFile() {
  if (linuxPath_.empty()) return;
  e2e::StartSetImmutable(linuxPath_, false);
  e2e::WaitUntil([&] { return CanWrite(file_); }, std::chrono::seconds(10));
}

}  // namespace hoplark::faults
