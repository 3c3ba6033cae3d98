#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/failure.h"
#include "platform/port_interface.h"

namespace hoplark::platform {

// The number of a write refused because a link or a folder stood where the
// folder or the file should be (ERROR_REPARSE_POINT_ENCOUNTERED).
inline constexpr std::uint32_t kRefusedPlaceError = 4395;

// Profile (INI) files as the system's profile functions read and write them.
// Section and key names match without regard to letter case; blanks inside a
// value survive unchanged (a reader may drop blanks at either end).
class Profile : public PortInterface {
 public:
  // The entry's whole value, or `defaultValue` when the entry or the file is
  // missing. An entry that is present but empty gives the empty text. A link
  // in the place of the file's folder or of the file is never read through:
  // it reads as a missing file.
  virtual std::string readString(std::string_view section, std::string_view key,
                                 std::string_view defaultValue, std::string_view file) = 0;

  // Creates the file and the section when missing and replaces an existing
  // entry. Nothing when written; why not when the file could not be written.
  // A link in the place of the file's folder or of the file, or a folder in
  // the file's, is refused and never written through: the failure is then
  // kRefusedPlaceError.
  virtual std::optional<Failure> writeString(std::string_view section, std::string_view key,
                                             std::string_view value, std::string_view file) = 0;

 protected:
  ~Profile() = default;
};

}  // namespace hoplark::platform
