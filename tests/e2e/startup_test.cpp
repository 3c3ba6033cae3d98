// Start-up: one instance only, and the old settings file moved.
#include <gtest/gtest.h>

#include <vector>

#include "hoplark_shared_names.h"
#include "support/desktop.h"
#include "support/file_content.h"
#include "support/hoplark_process.h"
#include "support/program_folders.h"
#include "support/wait.h"

namespace hoplark::e2e {
namespace {

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override { InstallFreshProgram(); }
};

TEST_F(StartupTest, ASecondStartEndsAtOnceWithoutAWindow) {
  WriteFile(SettingsFile(), "[General]\r\nHotKey=| X  49\r\n");  // no first-start editor
  HoplarkProcess first;
  ASSERT_TRUE(first.waitUntilReady());
  HoplarkProcess second;
  ASSERT_TRUE(second.waitForExit());
  EXPECT_EQ(second.exitCode(), 0u);
  EXPECT_TRUE(WindowsOf(second.id()).empty());
  EXPECT_TRUE(first.running());
  EXPECT_TRUE(TrayIconPresent(first.hostWindow(), 1));
}

TEST_F(StartupTest, AnInstanceThatDeniesAccessToItsClaimCountsAsRunning) {
  // An instance started elevated holds a claim that a normal start may not
  // even open; an empty access list does the same here.
  SECURITY_DESCRIPTOR descriptor{};
  ACL emptyList{};
  ASSERT_TRUE(InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION));
  ASSERT_TRUE(InitializeAcl(&emptyList, sizeof emptyList, ACL_REVISION));
  ASSERT_TRUE(SetSecurityDescriptorDacl(&descriptor, TRUE, &emptyList, FALSE));
  SECURITY_ATTRIBUTES attributes{sizeof attributes, &descriptor, FALSE};
  const HANDLE claim = CreateMutexW(&attributes, FALSE, shared::kSingleInstanceMutexW);
  ASSERT_TRUE(claim);

  HoplarkProcess second;
  EXPECT_TRUE(second.waitForExit());
  EXPECT_EQ(second.exitCode(), 0u);
  EXPECT_TRUE(WindowsOf(second.id()).empty());
  CloseHandle(claim);
}

TEST_F(StartupTest, FiveSimultaneousStartsLeaveOne) {
  WriteFile(SettingsFile(), "[General]\r\nHotKey=| X  49\r\n");  // no first-start editor
  std::vector<std::unique_ptr<HoplarkProcess>> starts;
  for (int i = 0; i < 5; ++i) starts.push_back(std::make_unique<HoplarkProcess>());
  const auto runningCount = [&] {
    int count = 0;
    for (const auto& start : starts) count += start->running() ? 1 : 0;
    return count;
  };
  ASSERT_TRUE(WaitUntil([&] { return runningCount() == 1; }));
  for (const auto& start : starts) {
    if (start->running()) {
      EXPECT_TRUE(start->waitUntilReady());
    }
  }
  EXPECT_EQ(runningCount(), 1);
}

TEST_F(StartupTest, ASettingsFileOnlyInTheProgramFolderMovesToTheDataFolder) {
  const std::string settings = "[General]\r\nHotKey=| XX &H74\r\n";
  WriteFile(ProgramFolder() / L"hlk.ini", settings);
  HoplarkProcess hoplark;
  ASSERT_TRUE(hoplark.waitUntilReady());
  EXPECT_EQ(ReadFile(SettingsFile()), settings);
  EXPECT_FALSE(std::filesystem::exists(ProgramFolder() / L"hlk.ini"));
  EXPECT_FALSE(CanRegisterHotkey(MOD_CONTROL | MOD_SHIFT, VK_F5)) << "the moved settings are used";
}

}  // namespace
}  // namespace hoplark::e2e
