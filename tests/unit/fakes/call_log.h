#pragma once

#include <string>
#include <vector>

namespace hoplark::fakes {

// The order of calls across several fakes, one line per call.
struct CallLog {
  std::vector<std::string> calls;
  void add(std::string call) { calls.push_back(std::move(call)); }
};

}  // namespace hoplark::fakes
