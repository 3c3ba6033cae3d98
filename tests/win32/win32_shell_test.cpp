// The shell's elevated start. Under Wine "runas" starts a program as "open"
// does and no prompt can be declined, so what a declined prompt leaves
// (ERROR_CANCELLED) is read from the error table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/win32/toolkit/wide_text.h"
#include "platform/win32/services/win32_shell.h"
#include "platform/win32/toolkit/windows_api.h"

namespace hoplark::platform::win32 {
namespace {

namespace fs = std::filesystem;

TEST(ElevatedStartFromError, TellsADeclinedPromptFromAMissingProgramAndFromARefusal) {
  struct Case {
    DWORD error;
    ElevatedStart meaning;
  };
  for (const auto& [error, meaning] : {
           Case{ERROR_CANCELLED, ElevatedStart::Cancelled},
           Case{ERROR_FILE_NOT_FOUND, ElevatedStart::NotFound},
           Case{ERROR_PATH_NOT_FOUND, ElevatedStart::NotFound},
           Case{ERROR_BAD_EXE_FORMAT, ElevatedStart::NotStartable},
           Case{ERROR_NO_ASSOCIATION, ElevatedStart::NotStartable},
           Case{ERROR_DLL_NOT_FOUND, ElevatedStart::NotStartable},
           // A standard user whose elevation requests are denied by policy.
           Case{ERROR_ACCESS_DENIED, ElevatedStart::Failed},
           Case{ERROR_NOT_ENOUGH_MEMORY, ElevatedStart::Failed},
       }) {
    SCOPED_TRACE(error);
    EXPECT_EQ(ElevatedStartFromError(error), meaning);
  }
}

class Win32ShellElevatedStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / L"hoplark-shell-test";
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
  Win32Shell shell;
};

TEST_F(Win32ShellElevatedStartTest, AMissingProgramIsNotFoundAndAFileThatIsNoProgramIsNotStartable) {
  EXPECT_EQ(shell.startElevated({.file = Narrow((folder_ / L"k-renew.exe").wstring())}), ElevatedStart::NotFound);
  EXPECT_EQ(shell.startElevated({.file = Narrow((folder_ / L"missing\\k-renew.exe").wstring())}),
            ElevatedStart::NotFound);

  std::ofstream(folder_ / L"k-renew.exe") << "no program";
  EXPECT_EQ(shell.startElevated({.file = Narrow((folder_ / L"k-renew.exe").wstring())}),
            ElevatedStart::NotStartable);
}

}  // namespace
}  // namespace hoplark::platform::win32
