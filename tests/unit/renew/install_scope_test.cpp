#include "renew/install_scope.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace hoplark::renew {
namespace {

TEST(InstallScopeTest, TheInstallThatOwnsTheUpdatersFolderDecides) {
  struct Case {
    std::string own;
    std::optional<std::string> machine, user;
    InstallScope scope;
  };
  const std::string programFiles = R"(C:\Program Files\Hoplark)";
  const std::string userPrograms = R"(C:\Users\Ann\AppData\Local\Programs\Hoplark)";
  const std::vector<Case> cases{
      {programFiles + "\\", programFiles, std::nullopt, InstallScope::Machine},
      {userPrograms + "\\", std::nullopt, userPrograms, InstallScope::User},
      {userPrograms + "\\", programFiles, userPrograms, InstallScope::User},
      // folders compare as Windows compares them
      {R"(c:\program files\HOPLARK\)", programFiles, std::nullopt, InstallScope::Machine},
      {R"(C:\Program Files\Hoplark)", programFiles + "\\", std::nullopt, InstallScope::Machine},
      {R"(D:\Инструменты\Hoplark\)", std::nullopt, R"(D:\инструменты\hoplark)", InstallScope::User},
      // a user's own record never takes over an install for everyone
      {programFiles + "\\", programFiles, programFiles, InstallScope::Machine},
      // no install owns the folder: an unpacked copy
      {R"(D:\Tools\Hoplark\)", programFiles, userPrograms, InstallScope::Portable},
      {R"(C:\Program Files\Hoplark2\)", programFiles, std::nullopt, InstallScope::Portable},
      {R"(C:\Program Files\)", programFiles, std::nullopt, InstallScope::Portable},
      {programFiles + "\\", std::nullopt, std::nullopt, InstallScope::Portable},
      {"", std::string(""), std::string(""), InstallScope::Portable},
  };
  for (const auto& [own, machine, user, scope] : cases) {
    SCOPED_TRACE(own);
    EXPECT_EQ(ScopeOfFolder(own, machine, user), scope);
  }
}

TEST(InstallScopeTest, SetupRunsSilentlyInTheScopeFound) {
  EXPECT_EQ(SetupArguments(InstallScope::Machine), "/S /AllUsers");
  EXPECT_EQ(SetupArguments(InstallScope::User), "/S /CurrentUser");
}

}  // namespace
}  // namespace hoplark::renew
