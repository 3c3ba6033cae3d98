#pragma once

#include <filesystem>
#include <string>

namespace hoplark::e2e {

// Makes a folder unwritable for the life of the object. Wine runs the tests
// as root, whom file permissions do not stop, so the folder's Linux path is
// made immutable (chattr +i): no file can be made in it. The destructor
// undoes it, also when the test fails, and waits until the folder takes
// files again.
class UnwritableFolder {
 public:
  explicit UnwritableFolder(std::filesystem::path folder);
  ~UnwritableFolder();
  UnwritableFolder(const UnwritableFolder&) = delete;
  UnwritableFolder& operator=(const UnwritableFolder&) = delete;

  bool made() const { return made_; }

 private:
  std::filesystem::path folder_;
  std::string linuxPath_;
  bool made_ = false;
};

}  // namespace hoplark::e2e
