#pragma once

#include <string>

#include "platform/program_file.h"
#include "platform/running_program.h"

namespace hoplark::fakes {

class FakeRunningProgram final : public platform::RunningProgram {
 public:
  std::string folder() override { return programFolder; }
  platform::VersionNumbers version() override { return versionNumbers; }

  std::string programFolder = "C:\\Program Files\\Hoplark";
  platform::VersionNumbers versionNumbers{1, 0, 0};
};

class FakeProgramFile final : public platform::ProgramFile {
 public:
  std::string fileName() override { return name; }
  std::string name = "hoplark.exe";
};

}  // namespace hoplark::fakes
