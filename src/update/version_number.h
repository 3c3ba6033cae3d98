#pragma once

#include <array>
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace hoplark::update {

// A release's number: three or four decimal numbers joined by dots
// (MAJOR.MINOR.REVISION[.BUILD]), each 0 to 65535 as a Windows version
// resource holds it. A missing fourth number orders as 0.
struct VersionNumber {
  std::array<unsigned, 4> parts{};
  std::size_t count = 3;

  unsigned major() const { return parts[0]; }
  std::string text() const;

  friend std::strong_ordering operator<=>(const VersionNumber& a, const VersionNumber& b) {
    return a.parts <=> b.parts;
  }
  friend bool operator==(const VersionNumber& a, const VersionNumber& b) { return a.parts == b.parts; }
};

// Accepts only digits and dots: no sign, no blank, no leading zero (so that
// one number has one spelling), no empty part, three or four parts.
std::optional<VersionNumber> ParseVersionNumber(std::string_view text);

}  // namespace hoplark::update
