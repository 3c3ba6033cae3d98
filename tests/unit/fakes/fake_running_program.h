#pragma once

#include <string>

#include "platform/running_program.h"

namespace hoplark::fakes {

class FakeRunningProgram final : public platform::RunningProgram {
 public:
  std::string folder() override { return programFolder; }
  platform::VersionNumbers version() override { return versionNumbers; }

  std::string programFolder = "C:\\Program Files\\Hoplark";
  platform::VersionNumbers versionNumbers{1, 0, 0};
};

}  // namespace hoplark::fakes
