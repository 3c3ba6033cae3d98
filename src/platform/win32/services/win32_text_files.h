#pragma once

#include "platform/text_files.h"

namespace hoplark::platform::win32 {

class Win32TextFiles final : public TextFiles {
 public:
  // Where the files go. In the shared data folder every write is done while
  // the folder is held (toolkit/held_folder.h): a link in the folder's place
  // or the file's is refused, never followed. Elsewhere (the program's own
  // folder, which may be reached through a junction, as package managers
  // lay folders out) a path is taken as it stands.
  enum class Place { AnyFolder, HeldFolder };
  explicit Win32TextFiles(Place place = Place::AnyFolder) : place_(place) {}

  bool writeText(std::string_view path, std::string_view text) override;

 private:
  Place place_;
};

}  // namespace hoplark::platform::win32
