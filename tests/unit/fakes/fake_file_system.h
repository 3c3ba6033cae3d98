#pragma once

#include <string>
#include <vector>

#include "fakes/call_log.h"
#include "fakes/fake_disk.h"
#include "platform/file_system.h"

namespace hoplark::fakes {

class FakeFileSystem final : public platform::FileSystem {
 public:
  explicit FakeFileSystem(FakeDisk& disk) : disk_(disk) {}

  bool folderExists(std::string_view path) override { return disk_.hasFolder(path); }
  platform::PathKind pathKind(std::string_view path) override {
    if (log) log->add("kind of " + std::string(path));
    if (disk_.hasLink(path)) return platform::PathKind::Link;
    if (disk_.hasFolder(path)) return platform::PathKind::Folder;
    if (disk_.hasFile(path)) return platform::PathKind::File;
    return platform::PathKind::Missing;
  }
  bool fileExists(std::string_view path) override {
    if (log) log->add("file exists " + std::string(path));
    return disk_.hasFile(path);
  }
  // The fake disk knows no hidden or system files.
  bool normalFileExists(std::string_view path) override {
    if (log) log->add("normal file exists " + std::string(path));
    return disk_.hasFile(path);
  }

  bool createSharedFolder(std::string_view path) override {
    createdFolders.emplace_back(path);
    if (failCreateFolder || disk_.hasFile(path) || disk_.hasFolder(path) || disk_.hasLink(path) ||
        !disk_.hasFolder(FakeDisk::ParentOf(path))) {
      return false;
    }
    disk_.folders.emplace(path);
    return true;
  }

  // Only the patterns the program uses: "*" followed by a literal ending.
  bool anyFileMatches(std::string_view folder, std::string_view pattern) override {
    const auto ending = pattern.substr(1);
    for (const auto& [path, content] : disk_.files) {
      const std::string_view name(path);
      if (name.size() > folder.size() && name.substr(0, folder.size()) == folder &&
          name.find('\\', folder.size()) == std::string_view::npos && name.ends_with(ending)) {
        return true;
      }
    }
    return false;
  }

  bool copyFile(std::string_view from, std::string_view to) override {
    copies.emplace_back(std::string(from) + " -> " + std::string(to));
    if (failCopy || !disk_.hasFile(from) || disk_.refusesPlaceOf(to) || !disk_.hasFolder(FakeDisk::ParentOf(to))) {
      return false;
    }
    disk_.files[std::string(to)] = disk_.files.find(from)->second;
    return true;
  }

  bool deleteFile(std::string_view path) override {
    deletions.emplace_back(path);
    if (log) log->add("delete " + std::string(path));
    if (failDelete) return false;
    return disk_.files.erase(std::string(path)) > 0;
  }

  bool failCreateFolder = false;
  bool failCopy = false;
  bool failDelete = false;
  std::vector<std::string> createdFolders;  // every attempt, failed ones too
  std::vector<std::string> copies;          // "from -> to"
  std::vector<std::string> deletions;
  CallLog* log = nullptr;  // when set, file lookups and deletions go into it

 private:
  FakeDisk& disk_;
};

}  // namespace hoplark::fakes
