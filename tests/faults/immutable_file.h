#pragma once

#include <filesystem>
#include <string>

namespace hoplark::faults {

// Makes a file unchangeable for the life of the object. Wine runs the tests
// as root, and Wine 8.0 lets root write a file with the read-only attribute,
// so the file's Linux path is made immutable (chattr +i), as
// e2e::UnwritableFolder does for folders. The destructor undoes it, also
// when the test fails.
class ImmutableFile {
 public:
  explicit ImmutableFile(std::filesystem::path file);
  ~ImmutableFile();
  ImmutableFile(const ImmutableFile&) = delete;
  ImmutableFile& operator=(const ImmutableFile&) = delete;

  bool made() const { return made_; }

 private:
  std::filesystem::path file_;
  std::string linuxPath_;
  bool made_ = false;
};

}  // namespace hoplark::faults
