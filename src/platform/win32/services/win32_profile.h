#pragma once

#include "platform/profile.h"

namespace hoplark::platform::win32 {

// The system's profile functions, with every read and write of the file done
// while its folder is held (toolkit/held_folder.h): a link in the folder's
// place or the file's is refused, never followed. A refused read gives the
// default, as a missing file does; a refused write fails with
// ERROR_REPARSE_POINT_ENCOUNTERED.
class Win32Profile final : public Profile {
 public:
  std::string readString(std::string_view section, std::string_view key,
                         std::string_view defaultValue, std::string_view file) override;
  std::optional<Failure> writeString(std::string_view section, std::string_view key,
                                     std::string_view value, std::string_view file) override;
};

}  // namespace hoplark::platform::win32
