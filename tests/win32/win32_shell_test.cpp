// The shell's elevated start. Under Wine "runas" starts a program as "open"
// does and no prompt can be declined, so what a declined prompt leaves
// (ERROR_CANCELLED) is read from the error table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/win32/toolkit/handles.h"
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

// What the shell was asked for, copied while the request's texts live.
struct AskedStart {
  HWND owner = nullptr;
  ULONG mask = 0;
  std::optional<std::wstring> verb, file, parameters, directory;
  int show = 0;
};

std::optional<std::wstring> Copied(const wchar_t* text) {
  return text ? std::optional<std::wstring>(text) : std::nullopt;
}

AskedStart askedStart;
// Records the request and answers as a declined prompt does.
BOOL WINAPI RecordingShellExecuteEx(SHELLEXECUTEINFOW* start) {
  askedStart = {start->hwnd,
                start->fMask,
                Copied(start->lpVerb),
                Copied(start->lpFile),
                Copied(start->lpParameters),
                Copied(start->lpDirectory),
                start->nShow};
  SetLastError(ERROR_CANCELLED);
  return FALSE;
}

// The consent prompt comes to the front only when its owner is a window of
// the foreground program: the active window, or else the host window. No
// prompt shows under Wine, so the request itself is checked.
TEST(Win32ShellElevatedStart, AsksForRunasOwnedByTheActiveWindowOrElseTheHostWindow) {
  const UniqueWindow host(CreateWindowExW(0, L"STATIC", L"host", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                                          nullptr, GetModuleHandleW(nullptr), nullptr));
  ASSERT_TRUE(host);
  Win32Shell shell(&RecordingShellExecuteEx);
  shell.setHostWindow([&] { return host.get(); });
  // A folder name outside the ANSI code page reaches the shell whole.
  const ShellOpenRequest request{.file = "C:\\\u041F\\Hoplark\\k-renew.exe",
                                 .parameters = "7 \"https://example.com/notes\" 1.2",
                                 .directory = "C:\\\u041F\\Hoplark\\"};
  {
    UniqueWindow active(CreateWindowExW(0, L"STATIC", L"About", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100,
                                        nullptr, nullptr, GetModuleHandleW(nullptr), nullptr));
    ASSERT_TRUE(active);
    SetForegroundWindow(active.get());
    ASSERT_EQ(GetActiveWindow(), active.get());
    askedStart = {};
    EXPECT_EQ(shell.startElevated(request), ElevatedStart::Cancelled);
    EXPECT_EQ(askedStart.owner, active.get()) << "owned by the active window";
    EXPECT_EQ(askedStart.verb, L"runas");
    EXPECT_EQ(askedStart.file, L"C:\\\u041F\\Hoplark\\k-renew.exe");
    EXPECT_EQ(askedStart.parameters, L"7 \"https://example.com/notes\" 1.2");
    EXPECT_EQ(askedStart.directory, L"C:\\\u041F\\Hoplark\\");
    EXPECT_EQ(askedStart.show, SW_SHOWNORMAL);
    // The caller may end the program as soon as the start returns, and
    // reports a failure itself.
    EXPECT_EQ(askedStart.mask & (SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI), ULONG{SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI});
  }
  ASSERT_EQ(GetActiveWindow(), nullptr);
  askedStart = {};
  EXPECT_EQ(shell.startElevated({.file = "C:\\k-renew.exe"}), ElevatedStart::Cancelled);
  EXPECT_EQ(askedStart.owner, host.get()) << "with no active window, owned by the host window";
  EXPECT_EQ(askedStart.file, L"C:\\k-renew.exe");
  EXPECT_EQ(askedStart.parameters, std::nullopt);
  EXPECT_EQ(askedStart.directory, std::nullopt);
}

}  // namespace
}  // namespace hoplark::platform::win32
