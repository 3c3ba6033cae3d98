#pragma once

#include <string>
#include <vector>

// The stub browser that stands in for the http and https handler, and what
// it may be given.
namespace hoplark::e2e {

// The stub browser as the http and https handler of the prefix.
class BrowserStub {
 public:
  static void Register();
  // Deletes the handlers' shell keys, so that opening an address fails.
  static void Unregister();
  static void ClearLog();
  // The addresses the stub was started with, in order.
  static std::vector<std::string> Addresses();
  // The show command of each start, in order (-1: none was given).
  static std::vector<int> ShowCommands();
};

// The shell invariant: whatever was copied, the shell is only ever asked to
// open an http or https address (case-insensitive) of at most 2,082 UTF-16
// units, with no raw `"` and no trailing `\`. Empty when `address` (as
// BrowserStub::Addresses gives it) keeps it, else what it breaks.
std::string ShellInvariantBreach(const std::string& address);

}  // namespace hoplark::e2e
