// The shipped k-renew.exe (dist/Hoplark/k-renew.exe) run for real, from a
// folder of its own without hoplark.exe beside it (so that it starts no
// Hoplark here): bad parameters end at the refusal page with no network
// use, and a second updater brings the first forward and ends.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "hoplark_shared_names.h"
#include "hoplark_version.h"
#include "platform/win32/renew/win32_renew_log.h"
#include "renew/renew_window_win32.h"

namespace hoplark::renew {
namespace {

namespace fs = std::filesystem;

// Upper bound for each wait in these tests, whether they poll a condition or wait for a process to
// exit.
constexpr DWORD kDeadlineMs = 15'000;

// Polls every 50 ms. The condition is tested before the deadline, so one that already holds
// returns true without sleeping, and it may run many times, so it must bear repetition.
bool WaitUntil(const std::function<bool()>& condition) {
  const ULONGLONG deadline = GetTickCount64() + kDeadlineMs;
  while (!condition()) {
    if (GetTickCount64() > deadline) return false;
    Sleep(50);
  }
  return true;
}

// Owns a started program. A failed ASSERT returns from the test early, so the destructor is what
// keeps an updater from outliving its test; a zero handle means nothing was started and nothing is
// closed.
struct Process {
  PROCESS_INFORMATION info{};
  ~Process() {
    if (info.hProcess) {
      // A zero timeout only asks whether the process is still running; one that has ended by
      // itself keeps its own exit code.
      if (WaitForSingleObject(info.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info.hProcess, 99);
      CloseHandle(info.hProcess);
      CloseHandle(info.hThread);
    }
  }
};

// Looks through the top-level windows for one that has both the process id and the updater's
// class, since a process may own other windows. Gives nullptr while there is none, which lets
// callers poll it.
HWND WindowOf(DWORD processId) {
  struct Search {
    DWORD processId;
    HWND found;
  } search{processId, nullptr};
  EnumWindows(
      [](HWND window, LPARAM parameter) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(parameter);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        wchar_t className[64] = {};
        GetClassNameW(window, className, 64);
        if (owner == s.processId && std::wstring(className) == shared::kUpdateWindowClassW) {
          s.found = window;
          // FALSE stops the enumeration at the first match.
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::wstring TextOf(HWND window) {
  wchar_t text[4096] = {};
  // WM_GETTEXT is sent directly because GetWindowTextW does not fetch the text of a control in
  // another process.
  SendMessageW(window, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text));
  return text;
}

// Reads the log at the path Win32RenewLog gives. A file that cannot be opened gives an empty
// string, so a first run without a log works too.
std::string LogText() {
  const platform::win32::Win32RenewLog log;
  std::ifstream file(fs::path(log.file()), std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Gives each test a fresh folder holding nothing but a copy of the updater, so leftovers of an
// earlier run cannot influence it.
struct RenewProgramTest : ::testing::Test {
  void SetUp() override {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    folder = fs::path(temp) / L"renew-program-test";
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy_file(HOPLARK_SHIPPED_UPDATER, folder / L"k-renew.exe");
  }
  void TearDown() override {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing; SetUp clears the folder again
    // next time.
    fs::remove_all(folder, ignored);
  }
  bool start(Process& process, const std::wstring& parameters) {
    // The quotes keep a temp path with spaces together as the program name. The string is not
    // const because CreateProcessW may write to its command line buffer.
    std::wstring commandLine = L"\"" + (folder / L"k-renew.exe").wstring() + L"\" " + parameters;
    STARTUPINFOW startup{sizeof startup};
    return CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                          &process.info);
  }
  fs::path folder;
};

TEST_F(RenewProgramTest, BadParametersShowTheRefusalAndUseNoNetwork) {
  // The log outlives a run, so its earlier text is kept to tell this run's lines from older ones.
  const std::string logBefore = LogText();
  Process updater;
  ASSERT_TRUE(start(updater, L"000000000000 | http://www.hoplark.example/hlk/update/v1.rtf | 1.0.0"));
  HWND window = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (window = WindowOf(updater.info.dwProcessId)) != nullptr; }));
  // Looked up anew on each call: until the button exists GetDlgItem gives null, which
  // IsWindowVisible reports as not visible, so the wait below simply goes on.
  const auto close = [&] {
    return GetDlgItem(window, RenewWindowWin32::kFirstButtonId + static_cast<int>(PageButton::Close));
  };
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(close()); }));
  const HWND heading = GetDlgItem(window, RenewWindowWin32::kHeadingId);
  EXPECT_EQ(TextOf(heading),
            L"Hoplark Update cannot run: it was not given the four details Hoplark hands over. Nothing was changed. "
            L"Hoplark could not be started again: start it from the Start menu.");
  EXPECT_EQ(TextOf(window), L"Hoplark Update");
  EXPECT_FALSE(IsWindowVisible(
      GetDlgItem(window, RenewWindowWin32::kFirstButtonId + static_cast<int>(PageButton::OpenPage))));
  SendMessageW(close(), BM_CLICK, 0, 0);
  ASSERT_EQ(WaitForSingleObject(updater.info.hProcess, kDeadlineMs), WAIT_OBJECT_0);
  DWORD exitCode = 0;
  GetExitCodeProcess(updater.info.hProcess, &exitCode);
  EXPECT_EQ(exitCode, 1u);

  const std::string log = LogText();
  // Earlier text must still stand unchanged at the front. With 500 bytes before and 620 now, the
  // first 500 must match and the last 120 are this run's.
  ASSERT_TRUE(log.starts_with(logBefore.substr(0, std::min(logBefore.size(), log.size()))));
  const std::string run = log.size() >= logBefore.size() ? log.substr(logBefore.size()) : log;
  EXPECT_NE(run.find("parameters refused"), std::string::npos) << run;
  EXPECT_NE(run.find("ended: bad-parameters"), std::string::npos) << run;
  // Network use is judged by the log: neither a read nor a download may be recorded for this run.
  EXPECT_EQ(run.find(" read "), std::string::npos) << "no file of the site was asked for:\n" << run;
  EXPECT_EQ(run.find("download"), std::string::npos) << run;
  EXPECT_EQ(run.find("000000000000"), std::string::npos) << "the token stays out of the log";
}

TEST_F(RenewProgramTest, ASecondUpdaterBringsTheFirstForwardAndEndsStartingNothing) {
  Process first;
  ASSERT_TRUE(start(first, L"wrong"));
  HWND window = nullptr;
  // The second updater starts only once the first one's window exists, so that there is something
  // for it to find.
  ASSERT_TRUE(WaitUntil([&] { return (window = WindowOf(first.info.dwProcessId)) != nullptr; }));
  Process second;
  ASSERT_TRUE(start(second, L"wrong"));
  ASSERT_EQ(WaitForSingleObject(second.info.hProcess, kDeadlineMs), WAIT_OBJECT_0);
  // Starts at a value other than the expected 0, so a failed query cannot pass as success.
  DWORD exitCode = 99;
  GetExitCodeProcess(second.info.hProcess, &exitCode);
  EXPECT_EQ(exitCode, 0u);
  EXPECT_EQ(WindowOf(second.info.dwProcessId), nullptr);
  EXPECT_EQ(WaitForSingleObject(first.info.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "the first goes on";
  // Closes the first updater through its own window, so that it ends by itself before the Process
  // destructor would terminate it.
  PostMessageW(window, WM_CLOSE, 0, 0);
  ASSERT_EQ(WaitForSingleObject(first.info.hProcess, kDeadlineMs), WAIT_OBJECT_0);
}

// What the shipped file says of itself: its manifest and its version resource.
TEST(RenewProgramResourcesTest, TheManifestAndTheVersionResourceAreTheUpdaters) {
  // Mapped as data only: none of the program's code runs and its imports are not loaded.
  const HMODULE program =
      LoadLibraryExW(HOPLARK_SHIPPED_UPDATER, nullptr, LOAD_LIBRARY_AS_IMAGE_RESOURCE | LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_TRUE(program);
  const HRSRC found = FindResourceW(program, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
  ASSERT_TRUE(found);
  // A resource carries no terminating zero, so its length comes from SizeofResource. The string is
  // a copy and stays valid after FreeLibrary.
  const std::string manifest(static_cast<const char*>(LockResource(LoadResource(program, found))),
                             SizeofResource(program, found));
  for (const char* part : {"level=\"asInvoker\"", "PerMonitorV2", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",
                           "Microsoft.Windows.Common-Controls"}) {
    EXPECT_NE(manifest.find(part), std::string::npos) << part;
  }
  EXPECT_TRUE(FindResourceW(program, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14))) << "the program's icon";  // RT_GROUP_ICON
  FreeLibrary(program);

  DWORD ignored = 0;
  // The size is 0 when the file has no readable version resource, which leaves the block empty and
  // stops the test at the next line.
  std::string block(GetFileVersionInfoSizeW(HOPLARK_SHIPPED_UPDATER, &ignored), '\0');
  ASSERT_FALSE(block.empty());
  ASSERT_TRUE(GetFileVersionInfoW(HOPLARK_SHIPPED_UPDATER, 0, static_cast<DWORD>(block.size()), block.data()));
  // VerQueryValueW points into the block, so the text is copied out. An absent entry becomes
  // "(missing)", which fails the comparison with a readable message.
  const auto value = [&](const wchar_t* name) {
    void* text = nullptr;
    UINT length = 0;
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    return VerQueryValueW(block.data(), path.c_str(), &text, &length) && length > 0
               ? std::wstring(static_cast<const wchar_t*>(text))
               : std::wstring(L"(missing)");
  };
  EXPECT_EQ(value(L"FileDescription"), L"Hoplark Update");
  EXPECT_EQ(value(L"ProductName"), L"Hoplark");
  EXPECT_EQ(value(L"OriginalFilename"), L"k-renew.exe");
  // The empty wide literal joins the macro's narrow one at compile time and makes the whole wide,
  // so the macro must be a string literal.
  EXPECT_EQ(value(L"ProductVersion"), L"" HOPLARK_VERSION_TEXT);
}

}  // namespace
}  // namespace hoplark::renew
