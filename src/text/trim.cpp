/*
 * Trims without copying: the result is a view into the caller's text and is valid only while that
 * text lives.
 */
#include "text/trim.h"

namespace hoplark::text {

std::string_view TrimSpaces(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

}  // namespace hoplark::text
