#pragma once

#include <cstdint>
#include <string>

namespace hoplark::platform {

// Why a platform operation failed, as the system tells it: the error number
// (GetLastError's) and the system's text for it, one line without a line
// break at its end. A port that can fail this way returns
// std::optional<Failure>: nothing on success.
struct Failure {
  std::uint32_t number = 0;
  std::string description;
  friend bool operator==(const Failure&, const Failure&) = default;
};

}  // namespace hoplark::platform
