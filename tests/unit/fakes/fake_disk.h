#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace hoplark::fakes {

// Files and folders by full Windows path, shared by the fakes that touch the
// disk so that a profile write is seen by a later file test.
struct FakeDisk {
  std::map<std::string, std::string, std::less<>> files;  // path -> content
  std::set<std::string, std::less<>> folders;
  std::set<std::string, std::less<>> links;  // junctions and symbolic links, files or folders

  bool hasFile(std::string_view path) const { return files.find(path) != files.end(); }
  bool hasFolder(std::string_view path) const { return folders.find(path) != folders.end(); }
  bool hasLink(std::string_view path) const { return links.find(path) != links.end(); }

  // Whether the adapter refuses a read or write of `file`, as it checks the
  // held folder: a link or a file in the folder's place, a link or a folder
  // in the file's.
  bool refusesPlaceOf(std::string_view file) const {
    const std::string folder = ParentOf(file);
    return hasLink(folder) || hasFile(folder) || hasLink(file) || hasFolder(file);
  }

  // The folder part of `path`, without the trailing backslash.
  static std::string ParentOf(std::string_view path) {
    const auto slash = path.rfind('\\');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
  }
};

}  // namespace hoplark::fakes
