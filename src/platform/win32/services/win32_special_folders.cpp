#include "platform/win32/services/win32_special_folders.h"

#include <memory>

#include "platform/win32/toolkit/handles.h"
#include "platform/win32/toolkit/wide_text.h"

#include <shlobj.h>

namespace hoplark::platform::win32 {

std::string Win32SpecialFolders::SpecialFolderPath(int folderNumber) {
  PIDLIST_ABSOLUTE itemList = nullptr;
  if (SHGetSpecialFolderLocation(nullptr, folderNumber, &itemList) != S_OK) return {};
  const std::unique_ptr<ITEMIDLIST, CoTaskMemFreer> owned(itemList);
  wchar_t buffer[MAX_PATH] = {};
  if (!SHGetPathFromIDListW(itemList, buffer)) return {};
  return Narrow(buffer);
}

}  // namespace hoplark::platform::win32
