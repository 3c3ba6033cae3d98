#pragma once

#include <functional>

namespace hoplark::host {

// Runs a step that another part of the program may leave out (empty).
inline void RunIfSet(const std::function<void()>& step) {
  if (step) step();
}

}  // namespace hoplark::host
