#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace hoplark::fuzz {

// Ends the run when an invariant fails, so that libFuzzer keeps the input
// that broke it. `what` names the invariant; `detail` shows the values.
inline void Require(bool holds, std::string_view what, std::string_view detail = {}) {
  if (holds) return;
  std::fprintf(stderr, "invariant violated: %.*s\n", static_cast<int>(what.size()), what.data());
  if (!detail.empty()) std::fprintf(stderr, "  %.*s\n", static_cast<int>(detail.size()), detail.data());
  std::abort();
}

}  // namespace hoplark::fuzz
