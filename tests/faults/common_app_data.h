#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace hoplark::faults {

// Points the system's common application-data folder somewhere else for the
// life of the object (the prefix's "Common AppData" shell folder), as a
// machine whose ProgramData lies elsewhere has it; the old setting comes
// back afterwards.
class CommonAppDataMoved {
 public:
  explicit CommonAppDataMoved(const std::filesystem::path& folder);
  ~CommonAppDataMoved();
  CommonAppDataMoved(const CommonAppDataMoved&) = delete;
  CommonAppDataMoved& operator=(const CommonAppDataMoved&) = delete;
  bool moved() const { return moved_; }

 private:
  std::optional<std::wstring> before_;
  bool moved_ = false;
};

}  // namespace hoplark::faults
