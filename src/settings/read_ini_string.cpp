#include "settings/read_ini_string.h"

#include "text/utf8.h"

namespace hoplark::settings {

std::string ReadIniString(platform::Profile& profile, std::string_view section,
                          std::string_view key, std::string_view defaultValue,
                          std::string_view file) {
  const std::string value = profile.readString(section, key, defaultValue, file);
  return std::string(text::FirstCharacters(value, kLongestIniValue));
}

}  // namespace hoplark::settings
