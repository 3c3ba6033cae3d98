// The settings file and the data folder as a damaged or locked-down machine
// leaves them.
#include <filesystem>
#include <optional>
#include <random>

#include "common_app_data.h"
#include "fault_fixture.h"
#include "immutable_file.h"
#include "support/linked_folder.h"
#include "support/accessibility.h"
#include "support/tray_menu.h"
#include "support/unwritable_folder.h"

namespace hoplark::faults {
namespace {

namespace fs = std::filesystem;
using e2e::BrowserStub;

constexpr std::size_t kKeyButtonCount = 48;
constexpr std::size_t kButton2 = 13;  // F1 to F12, then 1, 2, ...
constexpr const wchar_t* kSaveErrorTitle = L"ERROR SAVING HOTKEY";

enum class Expect { DefaultHotkey, StoredHotkey, NoHotkeyNotice };

struct SettingsCase {
  const char* name;
  std::string (*content)();
  Expect expect;
  const char* outcome;
};

std::string RandomBytes() {
  std::mt19937 generator(10);  // the same bytes every run
  std::string bytes(4096, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator() & 0xFF);
  return bytes;
}
std::string LongLineBeforeTheSection() {
  return std::string(1 << 20, 'A') + "\r\n[General]\r\nHotKey=| XX &H74\r\n";
}
std::string LongValue() { return "[General]\r\nHotKey=| X  49" + std::string(1 << 20, '9') + "\r\n"; }
std::string EmptyValue() { return "[General]\r\nHotKey=\r\n"; }

class SettingsFaults : public FaultTest {
 protected:
  // Alive without a hotkey: the host answers and its icon is there.
  void expectAliveWithoutHotkey() {
    ASSERT_TRUE(hoplark->running());
    ASSERT_TRUE(hoplark->waitUntilReady());
    EXPECT_TRUE(e2e::TrayIconPresent(hoplark->hostWindow(), kTrayIconId));
    EXPECT_TRUE(e2e::CanRegisterHotkey(MOD_CONTROL, '1')) << "a hotkey was registered after all";
  }
  // Chooses the key "2" in the open editor and presses Ok.
  bool readOnlyAttributeHonoured_ = false;

  static bool chooseKey2AndOk(HWND editor) {
    const auto keys = e2e::AccessibleChildrenOf(e2e::KeyButtonGroupOf(editor));
    if (!keys || keys->size() != kKeyButtonCount) return false;
    e2e::ClickAt(e2e::CentreOf((*keys)[kButton2].screenBounds), false);
    if (!e2e::WaitUntil([&] {
          const auto now = e2e::AccessibleChildrenOf(e2e::KeyButtonGroupOf(editor));
          return now && now->size() == kKeyButtonCount && (*now)[kButton2].checked;
        })) {
      return false;
    }
    e2e::PressKeys({VK_RETURN});
    return true;
  }
  bool editorGoneAndHostBack() {
    return e2e::WaitUntil([&] { return e2e::NoEditorShown(id()); }) && hoplark->waitUntilReady() &&
           e2e::WaitUntil([&] { return e2e::AboutWindows(id()).empty(); });
  }
};

class SettingsFiles : public SettingsFaults, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(SettingsFiles, AreReadAtStart) {
  const SettingsCase& row = GetParam();
  rowName = row.name;
  const std::string content = row.content();
  e2e::WriteFile(e2e::SettingsFile(), content);
  hoplark = std::make_unique<e2e::HoplarkProcess>();
  if (row.expect == Expect::NoHotkeyNotice) {
    const auto box = waitForBox(kHotkeyNoticeTitle, 60s);
    ASSERT_TRUE(box) << "no notice that there is no hotkey";
    figure = "notice: \"" + e2e::Narrow(box->text.substr(0, box->text.find(L'\r'))) + "\"";
    ASSERT_TRUE(answer(*box, IDOK));
    ASSERT_TRUE(e2e::WaitUntil([&] { return e2e::AboutWindows(id()).empty(); }));
    expectAliveWithoutHotkey();
  } else {
    ASSERT_TRUE(e2e::WaitUntilStartUpIsOver(*hoplark));
    EXPECT_FALSE(waitForBox(kHotkeyNoticeTitle, 1s)) << "a notice came";
    if (row.expect == Expect::StoredHotkey) {
      const auto before = BrowserStub::Addresses().size();
      e2e::SetClipboardText(L"example.com/stored");
      e2e::PressKeys({VK_CONTROL, VK_SHIFT, VK_F5});
      EXPECT_TRUE(e2e::WaitUntil([&] { return BrowserStub::Addresses().size() > before; }, 30s))
          << "the stored Ctrl+Shift+F5 does not launch";
      figure = "Ctrl+Shift+F5 registered";
    } else {
      expectResponsive();
      figure = "Ctrl+1 registered";
    }
  }
  EXPECT_TRUE(hoplark->running());
  EXPECT_EQ(e2e::ReadFile(e2e::SettingsFile()), content) << "the file was changed";
  outcome = row.outcome;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SettingsFiles,
    ::testing::Values(
        SettingsCase{"settings file of 4 KiB random bytes", &RandomBytes, Expect::DefaultHotkey,
                     "no entry is found: the default Ctrl+1 is registered, the file is left alone"},
        SettingsCase{"settings file with a 1 MB line before its section", &LongLineBeforeTheSection,
                     Expect::StoredHotkey, "the entry after the long line is read and registered"},
        SettingsCase{"settings file with a 1 MB hotkey value", &LongValue, Expect::NoHotkeyNotice,
                     "the value is cut to 254 characters, names no key: the \"Hoplark Hotkey\" notice, icon kept"},
        SettingsCase{"settings file with an empty hotkey value", &EmptyValue, Expect::NoHotkeyNotice,
                     "no key: the \"Hoplark Hotkey\" notice, no hotkey registered, icon kept"}));

TEST_F(SettingsFaults, AReadOnlySettingsFile) {
  rowName = "read-only settings file, saved from the editor";
  // The read-only attribute alone does not stop a write as root under Wine
  // 8.0 (measured: the save went through), so the file is made immutable.
  {
    const DWORD before = GetFileAttributesW(e2e::SettingsFile().c_str());
    SetFileAttributesW(e2e::SettingsFile().c_str(), before | FILE_ATTRIBUTE_READONLY);
    const HANDLE opened = CreateFileW(e2e::SettingsFile().c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    readOnlyAttributeHonoured_ = opened == INVALID_HANDLE_VALUE;
    if (opened != INVALID_HANDLE_VALUE) CloseHandle(opened);
    SetFileAttributesW(e2e::SettingsFile().c_str(), before);
  }
  const ImmutableFile locked(e2e::SettingsFile());
  ASSERT_TRUE(locked.made());
  ASSERT_TRUE(start());
  ASSERT_TRUE(e2e::ChooseTrayMenuItem(id(), host::MenuCommand::SetHotkey));
  const HWND editor = e2e::WaitForEditorAtRest(id());
  ASSERT_TRUE(editor);
  ASSERT_TRUE(chooseKey2AndOk(editor));

  auto box = waitForBox(kSaveErrorTitle);
  ASSERT_TRUE(box) << "the failed save was not reported";
  figure = "\"" + e2e::Narrow(box->text) + "\"; read-only attribute alone honoured for root: " +
           (readOnlyAttributeHonoured_ ? "yes" : "no");
  ASSERT_TRUE(answer(*box, IDRETRY));
  box = waitForBox(kSaveErrorTitle);
  ASSERT_TRUE(box) << "Retry did not try again";
  ASSERT_TRUE(answer(*box, IDIGNORE));

  ASSERT_TRUE(editorGoneAndHostBack());
  EXPECT_EQ(e2e::ReadFile(e2e::SettingsFile()), kDefaultSettings);
  EXPECT_TRUE(e2e::CanRegisterHotkey(MOD_CONTROL, '2')) << "the unsaved choice was registered";
  expectResponsive();  // the stored Ctrl+1 again
  hoplark.reset();
  outcome = "\"ERROR SAVING HOTKEY\" with the system's reason; Retry fails again, Ignore closes the editor and the "
            "stored hotkey stays in force";
}

// What another account may have put in the data folder's place: a file, or
// a link to a folder of its choosing with settings of its choosing. Neither
// is followed: Hoplark says so once, reads nothing through it and writes
// nothing through it, and goes on as with an unwritable folder.
enum class InThePlace { File, LinkToAFolder };

struct PlaceCase {
  const char* name;
  InThePlace what;
  const char* outcome;
};

class DataFolderPlace : public SettingsFaults, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(DataFolderPlace, IsRefusedOnceAndNeverWrittenThrough) {
  const auto& row = GetParam();
  rowName = row.name;
  fs::remove_all(e2e::DataFolder());
  const std::string blocker = "not a folder";
  const fs::path elsewhere = L"C:\\HoplarkTest\\Elsewhere";
  const std::string planted = "[General]\r\nHotKey=|X   65\r\n";  // Alt+A
  std::error_code ignored;
  fs::remove_all(elsewhere, ignored);
  std::optional<e2e::LinkedFolder> link;
  if (row.what == InThePlace::File) {
    e2e::WriteFile(e2e::DataFolder(), blocker);
  } else {
    fs::create_directories(elsewhere);
    e2e::WriteFile(elsewhere / L"hlk.ini", planted);
    link.emplace(e2e::DataFolder(), elsewhere);
    ASSERT_TRUE(link->made());
  }

  hoplark = std::make_unique<e2e::HoplarkProcess>();
  auto box = waitForBox(L"Hoplark");
  ASSERT_TRUE(box) << "the folder in the way was not reported";
  EXPECT_NE(box->text.find(L"is a link or a file, not a folder"), std::wstring::npos) << e2e::Narrow(box->text);
  figure = "\"" + e2e::Narrow(box->text.substr(0, box->text.find(L'\r'))) + "\"";
  ASSERT_TRUE(answer(*box, IDOK));

  const HWND editor = e2e::WaitForEditorAtRest(id());
  ASSERT_TRUE(editor) << "no settings are read there, so the first-start editor comes";
  e2e::ClickAt(e2e::CentreOf(e2e::ScreenRectOf(e2e::EditorControl(editor, L"Button", L"Ctrl"))), false);
  ASSERT_TRUE(e2e::WaitUntil([&] { return e2e::IsChecked(e2e::EditorControl(editor, L"Button", L"Ctrl")); }));
  ASSERT_TRUE(chooseKey2AndOk(editor));
  box = waitForBox(kSaveErrorTitle);
  ASSERT_TRUE(box) << "the refused save was not reported";
  EXPECT_NE(box->text.find(L"4395 - "), std::wstring::npos) << e2e::Narrow(box->text);
  ASSERT_TRUE(answer(*box, IDIGNORE));
  ASSERT_TRUE(editorGoneAndHostBack());

  if (row.what == InThePlace::File) {
    EXPECT_EQ(e2e::ReadFile(e2e::DataFolder()), blocker) << "the file in the way was changed";
  } else {
    EXPECT_EQ(e2e::ReadFile(elsewhere / L"hlk.ini"), planted) << "written through the link";
    EXPECT_FALSE(fs::exists(elsewhere / L"first-start.done")) << "the first-start record went through the link";
    EXPECT_TRUE(e2e::CanRegisterHotkey(MOD_ALT, 'A')) << "the planted hotkey was read through the link";
  }
  EXPECT_TRUE(e2e::CanRegisterHotkey(MOD_CONTROL, '2')) << "the unsaved choice was registered";
  expectResponsive();  // the default Ctrl+1
  hoplark.reset();
  link.reset();
  fs::remove_all(elsewhere, ignored);
  outcome = row.outcome;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, DataFolderPlace,
    ::testing::Values(
        PlaceCase{"a file where the data folder should be", InThePlace::File,
                  "told once; first-start editor at every start; its save reports \"ERROR SAVING HOTKEY\"; after "
                  "Ignore the default Ctrl+1 works; the file in the way is left alone"},
        PlaceCase{"a link where the data folder should be", InThePlace::LinkToAFolder,
                  "told once; nothing read or written through it (neither the settings nor the first-start "
                  "record); first-start editor, its save refused; the default Ctrl+1 works"}),
    [](const auto& info) { return info.param.what == InThePlace::File ? "AFile" : "ALinkToAFolder"; });

TEST_F(SettingsFaults, ADataFolderThatCannotBeCreated) {
  rowName = "a data folder that cannot be created";
  // The application-data folder is moved to a folder of the test's own
  // that takes no new entries, rather than locking the prefix's ProgramData.
  const fs::path appData = L"C:\\HoplarkTest\\LockedAppData";
  std::error_code ignored;
  fs::remove_all(appData, ignored);
  bool editorCame = false;
  {
    const CommonAppDataMoved moved(appData);
    ASSERT_TRUE(moved.moved());
    const e2e::UnwritableFolder locked(appData);
    ASSERT_TRUE(locked.made());
    hoplark = std::make_unique<e2e::HoplarkProcess>();
    const HWND editor = e2e::WaitForEditorAtRest(id());
    editorCame = editor != nullptr;
    EXPECT_FALSE(fs::exists(appData / L"Hoplark"));
    if (editor) {
      e2e::PressKeys({VK_ESCAPE});  // Cancel
      EXPECT_TRUE(editorGoneAndHostBack());
    }
  }
  ASSERT_TRUE(editorCame) << "no settings can be found, so the first-start editor comes";
  expectResponsive();  // the default Ctrl+1
  hoplark.reset();
  fs::remove_all(appData, ignored);
  figure = "no data folder made";
  outcome = "first-start editor at every start; Cancel gives the default Ctrl+1, which works";
}

}  // namespace
}  // namespace hoplark::faults
