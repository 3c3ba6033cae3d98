#pragma once

#include <string>
#include <vector>

#include "fakes/fake_disk.h"
#include "platform/file_system.h"

namespace hoplark::fakes {

class FakeFileSystem final : public platform::FileSystem {
 public:
  explicit FakeFileSystem(FakeDisk& disk) : disk_(disk) {}

  bool folderExists(std::string_view path) override { return disk_.hasFolder(path); }
  bool fileExists(std::string_view path) override { return disk_.hasFile(path); }

  bool createFolder(std::string_view path) override {
    createdFolders.emplace_back(path);
    if (failCreateFolder || disk_.hasFile(path) || disk_.hasFolder(path) ||
        !disk_.hasFolder(FakeDisk::ParentOf(path))) {
      return false;
    }
    disk_.folders.emplace(path);
    return true;
  }

  bool failCreateFolder = false;
  std::vector<std::string> createdFolders;  // every attempt, failed ones too

 private:
  FakeDisk& disk_;
};

}  // namespace hoplark::fakes
