#pragma once

#include <string>

#include "platform/win32/toolkit/handles.h"
#include "setup/data_folder_setup.h"

namespace hoplark::setup {

// The data folder's place, opened by handle without following a reparse
// point and without letting any other handle rename or delete it while
// this object lives.
class Win32DataFolderPlace : public DataFolderPlace {
 public:
  explicit Win32DataFolderPlace(std::wstring folder);

  std::optional<DataFolderFacts> inspect() override;
  bool moveAside(const std::string& name) override;
  bool makeFresh() override;
  std::optional<FileFacts> asideFile(const std::string& name) override;
  std::optional<std::string> readAsideFile(const std::string& name) override;
  bool writeFreshFile(const std::string& name, const std::string& bytes) override;

  // The uninstaller's part: deletes `name` in the folder held open, by
  // handle (a folder or a link in its place stays). Call after
  // inspect() and MayRemoveIn().
  bool removeFile(const std::wstring& name);
  // Deletes the folder held open when it is empty.
  bool removeHeldFolder();
  // The final path of the folder held open, as Windows resolves it.
  std::string finalPath() const;

 private:
  std::wstring folder_;
  std::wstring aside_;
  platform::win32::UniqueHandle held_;
};

}  // namespace hoplark::setup
