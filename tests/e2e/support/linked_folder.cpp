#include "support/linked_folder.h"

#include <windows.h>

#include "support/linux_attributes.h"
#include "support/text.h"
#include "support/wait.h"

namespace hoplark::e2e {
namespace {

bool IsLink(const std::filesystem::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

}  // namespace

LinkedFolder::LinkedFolder(std::filesystem::path link, const std::filesystem::path& target) : link_(std::move(link)) {
  const std::string linuxTarget = LinuxPathOf(target);
  // The link does not exist yet: its folder's Linux path and its own name.
  const std::string linuxParent = LinuxPathOf(link_.parent_path());
  if (linuxTarget.empty() || linuxParent.empty()) return;
  linuxLink_ = linuxParent + "/" + Narrow(link_.filename().wstring());
  StartLinuxProgram(L"Z:\\bin\\ln",
                    L"ln -s \"" + Widen(linuxTarget) + L"\" \"" + Widen(linuxLink_) + L"\"");
  made_ = WaitUntil([&] { return IsLink(link_); }, std::chrono::seconds(10));
}

LinkedFolder::~LinkedFolder() {
  if (linuxLink_.empty()) return;
  StartLinuxProgram(L"Z:\\bin\\rm", L"rm -f \"" + Widen(linuxLink_) + L"\"");
  WaitUntil([&] { return GetFileAttributesW(link_.c_str()) == INVALID_FILE_ATTRIBUTES; },
                 std::chrono::seconds(10));
}

}  // namespace hoplark::e2e
