// The one-time reminder at the first start on the machine when the
// installed program file is more than a month old.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "support/about_window.h"
#include "support/browser_stub.h"
#include "support/desktop.h"
#include "support/file_content.h"
#include "support/hoplark_process.h"
#include "support/program_folders.h"
#include "support/text.h"
#include "support/unwritable_folder.h"
#include "support/updater_stub.h"
#include "support/wait.h"

namespace hoplark::e2e {
namespace {

constexpr ULONGLONG kFileTimeUnitsPerDay = 864000000000ULL;  // 100 ns units

// Noon of the local day `days` before today: far from midnight, so that the
// age in calendar days is exact whatever the time zone does meanwhile.
SYSTEMTIME LocalNoonDaysAgo(int days) {
  SYSTEMTIME today{};
  GetLocalTime(&today);
  today.wHour = 12;
  today.wMinute = today.wSecond = today.wMilliseconds = 0;
  FILETIME asNumber{};
  SystemTimeToFileTime(&today, &asNumber);  // calendar arithmetic only, no zone
  ULARGE_INTEGER value{{asNumber.dwLowDateTime, asNumber.dwHighDateTime}};
  value.QuadPart -= static_cast<ULONGLONG>(days) * kFileTimeUnitsPerDay;
  asNumber = {value.LowPart, value.HighPart};
  SYSTEMTIME then{};
  FileTimeToSystemTime(&asNumber, &then);
  return then;
}

bool SetLastWriteTime(const std::filesystem::path& file, const SYSTEMTIME& local) {
  SYSTEMTIME universal{};
  FILETIME written{};
  if (!TzSpecificLocalTimeToSystemTime(nullptr, &local, &universal) || !SystemTimeToFileTime(&universal, &written)) {
    return false;
  }
  const HANDLE handle = CreateFileW(file.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const bool set = SetFileTime(handle, nullptr, nullptr, &written) != FALSE;
  CloseHandle(handle);
  return set;
}

std::wstring ShortDate(const SYSTEMTIME& date) {
  wchar_t text[80] = {};
  GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &date, nullptr, text, 80, nullptr);
  return text;
}

class ReminderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFreshProgram();  // no data folder: the first start on this machine
    WriteFile(SettingsFile(), "[General]\r\nHotKey=| X  49\r\n");
    BrowserStub::ClearLog();
    UpdaterStub::ClearLog();
    written = LocalNoonDaysAgo(40);
    ASSERT_TRUE(SetLastWriteTime(ProgramFolder() / L"hoplark.exe", written));
  }
  void TearDown() override { hoplark.reset(); }

  std::optional<MessageBoxSeen> waitForQuestion() {
    std::optional<MessageBoxSeen> box;
    WaitUntil([&] { return (box = FindMessageBox(hoplark->id(), L"Version Check")).has_value(); });
    return box;
  }
  void answer(const MessageBoxSeen& box, int button) {
    PressDialogButton(box.window, button);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box.window); }));
  }

  SYSTEMTIME written{};
  std::unique_ptr<HoplarkProcess> hoplark;
};

TEST_F(ReminderTest, AFortyDayOldReleaseIsNamedAtTheFirstStartAndNeverAgain) {
  hoplark = std::make_unique<HoplarkProcess>();
  const auto question = waitForQuestion();
  ASSERT_TRUE(question) << "no reminder";
  EXPECT_EQ(question->text, L"NOTE: Hoplark version 1.0.0 was compiled on " + ShortDate(written) +
                                L" and, therefore, is 40 days old.\r\rWould you like to check for a more recent "
                                L"version now?");
  answer(*question, IDNO);
  ASSERT_TRUE(WaitUntilStartUpIsOver(*hoplark)) << "start-up did not go on after No";
  EXPECT_TRUE(std::filesystem::exists(DataFolder() / L"first-start.done"));
  EXPECT_TRUE(BrowserStub::Addresses().empty());
  hoplark.reset();

  // Start-up waits for the reminder, so a host that comes up had none.
  hoplark = std::make_unique<HoplarkProcess>();
  ASSERT_TRUE(WaitUntilStartUpIsOver(*hoplark)) << "the second start was held up";
  EXPECT_FALSE(FindMessageBox(hoplark->id(), L"Version Check"));
}

TEST_F(ReminderTest, YesRunsTheRemindersOwnCheckAndStartUpGoesOn) {
  hoplark = std::make_unique<HoplarkProcess>();
  const auto reminder = waitForQuestion();
  ASSERT_TRUE(reminder);
  answer(*reminder, IDYES);

  // No updater: the history page, then the question in the reminder's words.
  ASSERT_TRUE(WaitUntil([] { return BrowserStub::Addresses().size() == 1; }));
  EXPECT_EQ(BrowserStub::Addresses().front(), "http://www.hoplark.example/hlk/history.htm");
  const auto question = waitForQuestion();
  ASSERT_TRUE(question);
  EXPECT_EQ(question->text.rfind(L"You currently have Hoplark version 1.0.0\r\r", 0), 0u) << Narrow(question->text);
  answer(*question, IDYES);
  ASSERT_TRUE(WaitUntilStartUpIsOver(*hoplark));
  EXPECT_TRUE(TrayIconPresent(hoplark->hostWindow(), 1));
}

TEST_F(ReminderTest, YesWithTheUpdaterEndsStartUpAndTheNextStartHasNoReminder) {
  UpdaterStub::Install();
  hoplark = std::make_unique<HoplarkProcess>();
  const auto reminder = waitForQuestion();
  ASSERT_TRUE(reminder);
  answer(*reminder, IDYES);

  ASSERT_TRUE(WaitUntil([] { return UpdaterStub::Runs().size() == 1; }));
  ASSERT_TRUE(hoplark->waitForExit());
  EXPECT_EQ(hoplark->hostWindow(), nullptr);

  hoplark = std::make_unique<HoplarkProcess>();
  ASSERT_TRUE(WaitUntilStartUpIsOver(*hoplark));
  EXPECT_EQ(UpdaterStub::Runs().size(), 1u);
}

TEST_F(ReminderTest, YesStartsTheUpdaterElevatedWhenTheProgramFolderIsUnwritable) {
  UpdaterStub::Install();
  const UnwritableFolder unwritable(ProgramFolder());
  ASSERT_TRUE(unwritable.made()) << "chattr +i failed on the program folder";
  hoplark = std::make_unique<HoplarkProcess>();
  const auto reminder = waitForQuestion();
  ASSERT_TRUE(reminder);
  answer(*reminder, IDYES);

  ASSERT_TRUE(WaitUntil([] { return UpdaterStub::Runs().size() == 1; })) << "the updater did not start";
  EXPECT_EQ(ParametersOf(UpdaterStub::Runs().front().commandLine),
            "000000000000 | http://www.hoplark.example/hlk/update/v1.rtf | 1.0.0 | Hoplark");
  ASSERT_TRUE(hoplark->waitForExit());
  EXPECT_EQ(hoplark->hostWindow(), nullptr);
  EXPECT_TRUE(BrowserStub::Addresses().empty());
}

}  // namespace
}  // namespace hoplark::e2e
