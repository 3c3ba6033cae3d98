#pragma once

#include <string>

// The reliability table: each fault case ends by printing one row, which
// scripts/faults collects from the output.
namespace hoplark::faults {

// Whether the long run goes its full length (--full) or the short form.
void SetFullRun(bool full);
bool FullRun();

// One row: "FAULT-ROW|case|outcome|figure". A case that failed says so in
// front of its outcome.
void PrintRow(const std::string& name, bool failed, const std::string& outcome, const std::string& figure);

// Milliseconds as "1,234 ms".
std::string Milliseconds(long long milliseconds);

}  // namespace hoplark::faults
