#pragma once

#include <string>
#include <vector>

#include "fakes/call_log.h"
#include "fakes/fake_disk.h"
#include "platform/text_files.h"

namespace hoplark::fakes {

// Text files written onto a FakeDisk; a write needs the folder to exist and
// is refused, as in the data folder, where a link stands in its place or the
// file's.
class FakeTextFiles final : public platform::TextFiles {
 public:
  explicit FakeTextFiles(FakeDisk& disk) : disk_(disk) {}

  bool writeText(std::string_view path, std::string_view text) override {
    writes.emplace_back(path);
    if (log) log->add("write " + std::string(path));
    if (failWrites || disk_.refusesPlaceOf(path) || !disk_.hasFolder(FakeDisk::ParentOf(path))) return false;
    disk_.files[std::string(path)] = std::string(text);
    return true;
  }

  bool failWrites = false;  // a folder the user may not write into
  std::vector<std::string> writes;  // every attempt, failed ones too
  CallLog* log = nullptr;

 private:
  FakeDisk& disk_;
};

}  // namespace hoplark::fakes
