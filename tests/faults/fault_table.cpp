#include "fault_table.h"

#include <cstdio>

namespace hoplark::faults {
namespace {

bool& FullRunFlag() {
  static bool full = false;
  return full;
}

// A "|" inside a cell would split the row.
std::string Cell(std::string text) {
  for (char& c : text) {
    if (c == '|' || c == '\n' || c == '\r') c = c == '|' ? '/' : ' ';
  }
  return text;
}

}  // namespace

void SetFullRun(bool full) { FullRunFlag() = full; }
bool FullRun() { return FullRunFlag(); }

void PrintRow(const std::string& name, bool failed, const std::string& outcome, const std::string& figure) {
  std::printf("FAULT-ROW|%s|%s%s|%s\n", Cell(name).c_str(), failed ? "FAILED: " : "", Cell(outcome).c_str(),
              Cell(figure).c_str());
  std::fflush(stdout);
}

std::string Milliseconds(long long milliseconds) {
  std::string digits = std::to_string(milliseconds);
  for (auto at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits + " ms";
}

}  // namespace hoplark::faults
