#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "fakes/fake_disk.h"
#include "platform/profile.h"

namespace hoplark::fakes {

// Profile files kept as text on a FakeDisk, read and written the way the
// system's profile functions do it: names match without regard to case,
// values lose blanks and tabs at both ends and one pair of surrounding
// double quotes, writes need the folder to exist and write CRLF lines. A
// write that fails writes nothing and says why, as the system would. As the
// adapter holds the folder, a link in the folder's or the file's place reads
// as a missing file and refuses a write (kRefusedPlaceError).
class FakeProfile final : public platform::Profile {
 public:
  struct Call {
    std::string section, key, value, file;
  };

  explicit FakeProfile(FakeDisk& disk) : disk_(disk) {}

  std::string readString(std::string_view section, std::string_view key,
                         std::string_view defaultValue, std::string_view file) override;
  std::optional<platform::Failure> writeString(std::string_view section, std::string_view key,
                                               std::string_view value, std::string_view file) override;

  // Scripted failures: each write takes the next one while there are any.
  std::deque<platform::Failure> writeFailures;
  std::vector<Call> reads;   // value: the default asked for
  std::vector<Call> writes;

 private:
  FakeDisk& disk_;
};

}  // namespace hoplark::fakes
