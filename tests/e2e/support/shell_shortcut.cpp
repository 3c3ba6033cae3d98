#include "support/shell_shortcut.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include "platform/win32/toolkit/com_apartment.h"

namespace hoplark::e2e {
namespace {

template <typename Interface>
struct Released {
  Interface* pointer = nullptr;
  ~Released() {
    if (pointer) pointer->Release();
  }
};

}  // namespace

std::filesystem::path CommonProgramsFolder() {
  wchar_t folder[MAX_PATH] = {};
  SHGetFolderPathW(nullptr, CSIDL_COMMON_PROGRAMS, nullptr, SHGFP_TYPE_CURRENT, folder);
  return folder;
}

std::optional<std::filesystem::path> ShortcutTarget(const std::filesystem::path& shortcut) {
  const platform::win32::ComApartment com;
  Released<IShellLinkW> link;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&link.pointer)))) {
    return std::nullopt;
  }
  Released<IPersistFile> file;
  if (FAILED(link.pointer->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file.pointer))) ||
      FAILED(file.pointer->Load(shortcut.c_str(), STGM_READ))) {
    return std::nullopt;
  }
  wchar_t target[MAX_PATH] = {};
  if (FAILED(link.pointer->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH))) return std::nullopt;
  return std::filesystem::path(target);
}

}  // namespace hoplark::e2e
