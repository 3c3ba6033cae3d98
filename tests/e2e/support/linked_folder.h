#pragma once

#include <filesystem>
#include <string>

namespace hoplark::e2e {

// Makes `link` a symbolic link to the folder (or file) `target` for the life
// of the object. Wine 8.0 has no CreateSymbolicLinkW (a stub that makes nothing) and
// no junctions, but it shows a Linux symbolic link as a folder that is a
// reparse point (measured: attributes 0x410), as Windows shows a junction;
// so the link is made on the Linux side (ln -s). The destructor removes the
// link only, also when the test fails.
class LinkedFolder {
 public:
  LinkedFolder(std::filesystem::path link, const std::filesystem::path& target);
  ~LinkedFolder();
  LinkedFolder(const LinkedFolder&) = delete;
  LinkedFolder& operator=(const LinkedFolder&) = delete;

  bool made() const { return made_; }

 private:
  std::filesystem::path link_;
  std::string linuxLink_;
  bool made_ = false;
};

}  // namespace hoplark::e2e
