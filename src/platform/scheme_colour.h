#pragma once

#include <cstdint>
#include <optional>

namespace hoplark::platform {

// The system's colours that a high-contrast theme sets, in the pairs it
// guarantees to contrast: each text colour on its own background.
enum class SystemColour { Window, WindowText, ButtonFace, ButtonText, Highlight, HighlightText, GrayText };

// A colour to paint with: the design's own, or one of the system's.
struct SchemeColour {
  std::uint8_t red = 0, green = 0, blue = 0;  // the design's, while `system` is empty
  std::optional<SystemColour> system;

  static constexpr SchemeColour Design(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return {red, green, blue, std::nullopt};
  }
  static constexpr SchemeColour System(SystemColour colour) { return {0, 0, 0, colour}; }
  friend bool operator==(const SchemeColour&, const SchemeColour&) = default;
};

}  // namespace hoplark::platform
