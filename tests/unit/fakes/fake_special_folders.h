#pragma once

#include <map>
#include <string>

#include "platform/special_folders.h"

namespace hoplark::fakes {

// Answers the folders it was given; any other number is unresolvable.
class FakeSpecialFolders final : public platform::SpecialFolders {
 public:
  std::string SpecialFolderPath(int folderNumber) override {
    const auto found = paths.find(folderNumber);
    return found == paths.end() ? std::string() : found->second;
  }

  std::map<int, std::string> paths;
};

}  // namespace hoplark::fakes
