#include "update/version_number.h"

#include <charconv>

namespace hoplark::update {

namespace {

constexpr unsigned kLargestPart = 65535;

std::optional<unsigned> ParsePart(std::string_view part) {
  if (part.empty() || part.size() > 5) return std::nullopt;
  if (part.size() > 1 && part.front() == '0') return std::nullopt;
  for (const char c : part) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  unsigned value = 0;
  std::from_chars(part.data(), part.data() + part.size(), value);
  if (value > kLargestPart) return std::nullopt;
  return value;
}

}  // namespace

std::string VersionNumber::text() const {
  std::string joined;
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) joined += '.';
    joined += std::to_string(parts[i]);
  }
  return joined;
}

std::optional<VersionNumber> ParseVersionNumber(std::string_view text) {
  VersionNumber version;
  version.count = 0;
  while (true) {
    if (version.count == version.parts.size()) return std::nullopt;
    const auto dot = text.find('.');
    const auto part = ParsePart(text.substr(0, dot));
    if (!part) return std::nullopt;
    version.parts[version.count++] = *part;
    if (dot == std::string_view::npos) break;
    text.remove_prefix(dot + 1);
  }
  if (version.count < 3) return std::nullopt;
  return version;
}

}  // namespace hoplark::update
