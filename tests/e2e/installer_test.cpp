// The setup program: a silent install for everyone or for the user alone,
// the installed program at work, a setup while Hoplark runs, and a silent
// uninstall.
#include <gtest/gtest.h>

#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "hoplark_version.h"
#include "support/about_window.h"
#include "support/browser_stub.h"
#include "support/desktop.h"
#include "support/file_content.h"
#include "support/hoplark_process.h"
#include "support/icacls_stub.h"
#include "support/linked_folder.h"
#include "support/machine_registry.h"
#include "support/process_inspection.h"
#include "support/program_folders.h"
#include "support/registry_values.h"
#include "support/setup_program.h"
#include "support/setup_wizard.h"
#include "support/shell_shortcut.h"
#include "support/text.h"
#include "support/tray_menu.h"
#include "support/updater_stub.h"
#include "support/wait.h"

namespace hoplark::e2e {
namespace {

namespace fs = std::filesystem;

// The uninstaller runs in place and leaves its own file to a copy of it,
// which removes it and the folder a moment after it has ended.
constexpr auto kUninstallLimit = std::chrono::seconds(60);

std::wstring Quoted(const fs::path& path) { return L"\"" + path.wstring() + L"\""; }

// The command line of a stand-in for a running Hoplark that holds `program`
// (tests/e2e/stub_running_hoplark.cpp says what `options` mean).
std::wstring RunningHoplarkStub(const fs::path& program, const std::wstring& options) {
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  return Quoted(fs::path(self).parent_path() / L"stub_running_hoplark.exe") + L" " + Quoted(program) + L" " + options;
}

std::vector<fs::path> DistFiles() {
  std::vector<fs::path> names;
  for (const auto& entry : fs::directory_iterator(DistFolder())) {
    if (entry.is_regular_file()) names.push_back(entry.path().filename());
  }
  return names;
}

// The names in a folder, for a message.
std::string FolderListing(const fs::path& folder) {
  std::string names;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(folder, ignored)) {
    names += Narrow(entry.path().filename().wstring()) + " ";
  }
  return names;
}

// The desktop shell's process: that of its shell window (Wine has none: that
// of its desktop window).
DWORD DesktopShellProcess() {
  const HWND shell = GetShellWindow();
  DWORD processId = 0;
  GetWindowThreadProcessId(shell ? shell : GetDesktopWindow(), &processId);
  return processId;
}

// Something other than a folder where the settings go, as any account may
// make in ProgramData before setup runs.
enum class DataFolderStandIn { File, LinkToAFolder };

// Makes `standIn` at the data folder's place; the folder a link points to
// is `target`, and `link` holds the link (a Linux symbolic link, which Wine
// shows as a reparse point, as Windows shows a junction). False when this
// Wine cannot make it.
bool MakeDataFolderStandIn(DataFolderStandIn standIn, const fs::path& target, std::optional<LinkedFolder>& link) {
  std::error_code ignored;
  fs::remove_all(DataFolder(), ignored);
  if (standIn == DataFolderStandIn::File) {
    WriteFile(DataFolder(), "a file in the folder's place");
    return true;
  }
  fs::create_directories(target);
  WriteFile(target / L"hlk.ini", "another folder's file");
  link.emplace(DataFolder(), target);
  return link->made();
}

void RemoveDataFolderStandIn(std::optional<LinkedFolder>& link) {
  link.reset();  // the link, not what it points to
  DeleteFileW(DataFolder().c_str());
}

// The folders setup moved aside in the data folder's place ("Hoplark (set
// aside by Setup ...)").
std::vector<fs::path> SetAsideDataFolders() {
  std::vector<fs::path> found;
  std::error_code ignored;
  const std::wstring prefix = std::wstring(shared::kDataFolderNameW) + L" (set aside by Setup ";
  for (const auto& entry : fs::directory_iterator(DataFolder().parent_path(), ignored)) {
    if (entry.path().filename().wstring().rfind(prefix, 0) == 0) found.push_back(entry.path());
  }
  return found;
}

// A key in HKEY_USERS, as another signed-in account's hive shows there,
// taken away with the object.
class OtherAccountsHive {
 public:
  OtherAccountsHive() {
    HKEY key = nullptr;
    made_ = RegCreateKeyExW(HKEY_USERS, kAccount, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) == ERROR_SUCCESS;
    if (key) RegCloseKey(key);
  }
  ~OtherAccountsHive() { RegDeleteTreeW(HKEY_USERS, kAccount); }
  OtherAccountsHive(const OtherAccountsHive&) = delete;
  OtherAccountsHive& operator=(const OtherAccountsHive&) = delete;

  bool made() const { return made_; }
  bool setInstallLocation(const std::wstring& folder) const {
    const std::wstring key = std::wstring(kAccount) + L"\\" + kUninstallKey;
    return RegSetKeyValueW(HKEY_USERS, key.c_str(), L"InstallLocation", REG_SZ, folder.c_str(),
                           static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
  }

 private:
  static constexpr const wchar_t* kAccount = L"S-1-5-21-1111111111-2222222222-3333333333-1001";
  bool made_ = false;
};

// The owner of `path` as a SID string, or "" when it cannot be read.
std::wstring OwnerOf(const fs::path& path) {
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                            nullptr, &descriptor) != ERROR_SUCCESS) {
    return {};
  }
  std::wstring text;
  wchar_t* sid = nullptr;
  if (ConvertSidToStringSidW(owner, &sid)) {
    text = sid;
    LocalFree(sid);
  }
  LocalFree(descriptor);
  return text;
}

// The folders in `parent` that an uninstaller made for the copy of itself
// that removes it once it has ended.
std::vector<fs::path> UninstallerCopiesIn(const fs::path& parent) {
  std::vector<fs::path> found;
  std::error_code ignored;
  const std::wstring prefix = std::wstring(shared::kProgramNameW) + L" uninstall ";
  for (const auto& entry : fs::directory_iterator(parent, ignored)) {
    if (entry.path().filename().wstring().rfind(prefix, 0) == 0 && fs::exists(entry.path() / L"uninstall.exe")) {
      found.push_back(entry.path());
    }
  }
  return found;
}
// Those an uninstaller with an administrator's rights made, in the Windows
// folder's Temp, which only administrators may write.
std::vector<fs::path> PrivateUninstallerCopies() {
  wchar_t windows[MAX_PATH] = {};
  GetWindowsDirectoryW(windows, MAX_PATH);
  return UninstallerCopiesIn(fs::path(windows) / L"Temp");
}
// Those an uninstaller with the user's own rights made, in the user's
// temporary folder.
std::vector<fs::path> UsersUninstallerCopies() {
  wchar_t temp[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH + 1, temp);
  return UninstallerCopiesIn(temp);
}

class InstallerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(SetupProgram().empty()) << "no --setup= given";
    ASSERT_TRUE(fs::exists(SetupProgram())) << Narrow(SetupProgram().wstring());
    // Each case starts with no installation.
    for (const fs::path& folder : {DefaultInstallFolder(), ForMeOnly().folder, kChosenFolder}) {
      ASSERT_NO_FATAL_FAILURE(removeInstallation(folder));
    }
    // A Hoplark of the case before may still be ending and hold a file there.
    ASSERT_TRUE(WaitUntil([] {
      std::error_code ignored;
      fs::remove_all(DataFolder(), ignored);
      for (const fs::path& aside : SetAsideDataFolders()) fs::remove_all(aside, ignored);
      return !fs::exists(DataFolder()) && SetAsideDataFolders().empty();
    })) << "the data folder is left behind";
    BrowserStub::ClearLog();
  }
  void TearDown() override {
    hoplark.reset();
    endLeftoverHoplarks();
    BrowserStub::Register();
    RemoveInstallation(DefaultInstallFolder());
    RemoveInstallation(ForMeOnly().folder);
    RemoveInstallation(kChosenFolder);
  }

  // A Hoplark the case never took over (one that setup started again after
  // a failed upgrade, say) would hold its folder and fail every case after
  // this one. A case that passed leaves none.
  void endLeftoverHoplarks() {
    for (const DWORD id : ProcessesNamed(L"hoplark.exe")) {
      if (!HasFailure()) ADD_FAILURE() << "a Hoplark was left running (process " << id << ")";
      HoplarkProcess(id).terminate();
    }
  }

  // A process of the case before (an uninstaller, a Hoplark, a setup) may
  // still be ending in a folder and keep it a while, and setup refuses a
  // folder that holds other files.
  static void removeInstallation(const fs::path& folder) {
    ASSERT_TRUE(WaitUntil([&] {
      RemoveInstallation(folder);
      return !fs::exists(folder);
    })) << "left behind: " << FolderListing(folder);
  }
  static std::optional<DWORD> setup(const std::wstring& arguments, Rights rights = Rights::Inherited) {
    return RunCommandLine(Quoted(SetupProgram()) + L" " + arguments, std::chrono::seconds(60), rights);
  }
  // A silent install of `scope`, as a standard user would run it.
  static void installAsStandardUser(const InstallScope& scope) {
    ASSERT_EQ(setup(L"/S " + scope.option, Rights::StandardUser), DWORD{0}) << scope.name;
  }
  // This user's copy and one for everyone, which another account may
  // install meanwhile: the machine's entry is made while the user's is set
  // aside.
  static void installInBothScopes() {
    installAsStandardUser(ForMeOnly());
    const RegistryKeySetAside otherAccount(HKEY_CURRENT_USER, kUninstallKey);
    ASSERT_TRUE(otherAccount.setAside());
    ASSERT_EQ(setup(L"/S /AllUsers"), DWORD{0});
  }
  // Runs the quiet uninstall command of `scope`'s entry, as a management
  // tool would, and waits until its folder has gone.
  static void uninstallQuietly(const InstallScope& scope, Rights rights = Rights::Inherited) {
    const auto quietCommand = RegistryText(scope.root, kUninstallKey, L"QuietUninstallString");
    ASSERT_TRUE(quietCommand.has_value()) << scope.name;
    ASSERT_EQ(RunCommandLine(*quietCommand, std::chrono::seconds(60), rights), DWORD{0});
    waitUntilUninstalledFrom(scope.folder);
  }
  // An uninstaller run in place leaves a copy of itself behind that removes
  // its file and the folder once it has ended: the uninstall is over then.
  static void waitUntilUninstalledFrom(const fs::path& folder) {
    ASSERT_TRUE(WaitUntil([&] { return !fs::exists(folder); }, kUninstallLimit))
        << "left behind: " << FolderListing(folder);
  }
  void startInstalledProgram(const fs::path& folder = DefaultInstallFolder()) {
    // The default hotkey; without a settings file the hotkey editor comes first.
    WriteFile(SettingsFile(), "[General]\r\nHotKey=| X  49\r\n");
    hoplark = std::make_unique<HoplarkProcess>(folder / L"hoplark.exe");
    ASSERT_TRUE(WaitUntilStartUpIsOver(*hoplark));  // start-up holds every message during the splash
  }
  // The Hoplark that a silent setup started again after closing the one of
  // process `closed`, once its start-up is over; null when none came.
  static std::unique_ptr<HoplarkProcess> restartedHoplark(DWORD closed) {
    DWORD found = 0;
    WaitUntil([&] {
      for (const DWORD id : ProcessesNamed(L"hoplark.exe")) {
        if (id != closed) found = id;
      }
      return found != 0;
    });
    if (found == 0) return nullptr;
    auto restarted = std::make_unique<HoplarkProcess>(found);
    EXPECT_TRUE(restarted->waitUntilReady()) << "the restarted Hoplark did not finish its start-up";
    return restarted;
  }
  // A silent setup closes the stand-in Hoplark `running`, which holds
  // `program`, waits for its end, installs the new copy and starts Hoplark
  // again, by the desktop shell, as the signed-in user.
  void expectASilentSetupReplaces(StartedProgram& running, const fs::path& program) {
    ASSERT_EQ(setup(L"/S"), DWORD{0}) << "setup could not replace the program file";
    EXPECT_EQ(running.waitForExit(std::chrono::seconds(0)), DWORD{0}) << "setup returned while that Hoplark still ran";
    EXPECT_TRUE(ReadFile(program) == ReadFile(DistFolder() / L"hoplark.exe")) << "the new copy was not installed";
    hoplark = restartedHoplark(0);
    EXPECT_TRUE(hoplark) << "setup did not start Hoplark again";
  }
  static bool launches() {
    const auto before = BrowserStub::Addresses().size();
    SetClipboardText(L"example.com/installed");
    PressKeys({VK_CONTROL, '1'});
    return WaitUntil([&] { return BrowserStub::Addresses().size() == before + 1; }) &&
           BrowserStub::Addresses().back() == "http://example.com/installed";
  }

  // A folder of the user's choice, with a blank in its name.
  inline static const fs::path kChosenFolder = L"C:\\HoplarkTest\\Chosen Place\\Hoplark";
  std::unique_ptr<HoplarkProcess> hoplark;
};

TEST_F(InstallerTest, ASilentInstallLaysOutTheProgramAndRegistersIt) {
  ASSERT_EQ(setup(L"/S"), DWORD{0});

  const fs::path folder = DefaultInstallFolder();
  const fs::path program = folder / L"hoplark.exe";
  const fs::path uninstaller = folder / L"uninstall.exe";
  std::uintmax_t bytes = 0;
  for (const fs::path& name : DistFiles()) {
    SCOPED_TRACE(Narrow(name.wstring()));
    ASSERT_TRUE(fs::exists(folder / name));
    EXPECT_TRUE(ReadFile(folder / name) == ReadFile(DistFolder() / name)) << "installed file differs";
    bytes += fs::file_size(folder / name);
  }
  for (const wchar_t* name : {L"hoplark.exe", L"hlk.chm"}) EXPECT_TRUE(fs::exists(folder / name)) << Narrow(name);
  ASSERT_TRUE(fs::exists(uninstaller));
  bytes += fs::file_size(uninstaller);

  ASSERT_TRUE(fs::exists(StartMenuShortcut()));
  EXPECT_EQ(ShortcutTarget(StartMenuShortcut()), program);
  EXPECT_EQ(MachineText(kRunKey, kRunValueName), Quoted(program)) << "started at sign-in by default, path quoted";

  EXPECT_EQ(MachineText(kUninstallKey, L"DisplayName"), L"Hoplark");
  EXPECT_EQ(MachineText(kUninstallKey, L"DisplayVersion"), Widen(HOPLARK_VERSION_TEXT));
  EXPECT_EQ(MachineText(kUninstallKey, L"Publisher"), L"The Hoplark developers");
  EXPECT_EQ(MachineText(kUninstallKey, L"DisplayIcon"), program.wstring());
  EXPECT_EQ(MachineText(kUninstallKey, L"InstallLocation"), folder.wstring());
  // In place, so that a management tool sees the uninstall's exit code.
  EXPECT_EQ(MachineText(kUninstallKey, L"UninstallString"), Quoted(uninstaller) + L" _?=" + folder.wstring());
  EXPECT_EQ(MachineText(kUninstallKey, L"QuietUninstallString"),
            Quoted(uninstaller) + L" /S _?=" + folder.wstring());
  EXPECT_EQ(MachineNumber(kUninstallKey, L"NoModify"), DWORD{1});
  EXPECT_EQ(MachineNumber(kUninstallKey, L"NoRepair"), DWORD{1});
  const auto kilobytes = MachineNumber(kUninstallKey, L"EstimatedSize");
  ASSERT_TRUE(kilobytes.has_value());
  EXPECT_NEAR(static_cast<double>(*kilobytes), static_cast<double>(bytes) / 1024.0, 8.0) << "the files' size in KB";

  // Made by setup, so that it can be shared by every account; the settings are the program's to write.
  EXPECT_TRUE(fs::is_directory(DataFolder()));
  EXPECT_TRUE(fs::is_empty(DataFolder()));
}

TEST_F(InstallerTest, TheInstalledProgramOpensTheCopiedAddressAndItsHelpFile) {
  ASSERT_EQ(setup(L"/S"), DWORD{0});
  const fs::path helpFile = DefaultInstallFolder() / L"hlk.chm";
  startInstalledProgram();
  EXPECT_TRUE(launches());
  ASSERT_FALSE(FileHeldOpen(helpFile));

  ASSERT_TRUE(ChooseTrayMenuItem(hoplark->id(), host::MenuCommand::GeneralHelp));

  // Without a help program of its own, Wine's viewer runs inside Hoplark:
  // its window carries the title from the help file, and it holds the file
  // it was given open. It closes again at once when the file has no page
  // for the context number asked for.
  const HWND viewer = WaitForHelpViewer(hoplark->id());
  ASSERT_TRUE(viewer);
  EXPECT_TRUE(ProcessHasModule(hoplark->id(), L"hhctrl.ocx"));
  EXPECT_TRUE(FileHeldOpen(helpFile)) << "the viewer was not given the installed help file";
  EXPECT_FALSE(FileHeldOpen(DistFolder() / L"hlk.chm")) << "the viewer opened another copy";
  ASSERT_TRUE(hoplark->waitUntilReady());
  EXPECT_TRUE(IsWindow(viewer)) << "the viewer found no page for the context number";

  PostMessageW(viewer, WM_CLOSE, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(viewer); }));
}

TEST_F(InstallerTest, SetupClosesARunningHoplarkAndStartsTheNewOneAsTheSignedInUser) {
  ASSERT_EQ(setup(L"/S"), DWORD{0});
  startInstalledProgram();
  const DWORD closed = hoplark->id();

  ASSERT_EQ(setup(L"/S"), DWORD{0});
  ASSERT_TRUE(hoplark->waitForExit(std::chrono::seconds(5))) << "setup returned while Hoplark still ran";
  EXPECT_EQ(hoplark->exitCode(), DWORD{0}) << "ended by its own unload, not by force";

  // A silent setup that closed Hoplark starts it again, through the desktop
  // shell, which runs as the signed-in user: never by itself, which would
  // hand on its administrator's rights. The new one has the hotkey.
  hoplark = restartedHoplark(closed);
  ASSERT_TRUE(hoplark) << "setup did not start Hoplark again";
  EXPECT_EQ(ParentProcess(hoplark->id()), DesktopShellProcess()) << "not started by the desktop shell";
  EXPECT_TRUE(launches());
}

TEST_F(InstallerTest, TheFinishPagesRunStartsHoplarkThroughTheDesktopShell) {
  WriteFile(SettingsFile(), "[General]\r\nHotKey=| X  49\r\n");  // no hotkey editor first
  StartedProgram wizardProcess(Quoted(SetupProgram()));
  const HWND wizard = WaitForWizard(wizardProcess.id());
  ASSERT_TRUE(wizard);
  // Welcome, licence, users, folder, components, then the finish page (the
  // progress page moves on by itself).
  for (const std::wstring button : {L"&Next >", L"I &Agree", L"&Next >", L"&Next >", L"&Install", L"&Finish"}) {
    SCOPED_TRACE(Narrow(button));
    ASSERT_TRUE(WaitForNextButton(wizard, button));
    if (button == L"I &Agree") {
      std::wstring licence;
      EXPECT_TRUE(WaitUntil([&] { return !(licence = ControlText(LicenceText(wizard))).empty(); }))
          << "no licence text on the page";
      EXPECT_EQ(licence.rfind(L"BSD 2-Clause License", 0), 0u) << Narrow(licence);
      EXPECT_NE(licence.find(L"Copyright (c) 2026, The Hoplark developers"), std::wstring::npos);
    }
    if (button == L"&Finish") {
      HWND run = nullptr;
      ASSERT_TRUE(WaitUntil([&] { return (run = DialogButton(wizard, L"Run Hoplark")) != nullptr; }, kPageLimit));
      EXPECT_EQ(SendMessageW(run, BM_GETCHECK, 0, 0), BST_CHECKED) << "chosen by default";
    }
    ASSERT_TRUE(PressNext(wizard));
  }
  ASSERT_EQ(wizardProcess.waitForExit(), DWORD{0});

  hoplark = restartedHoplark(0);
  ASSERT_TRUE(hoplark) << "Hoplark was not started";
  EXPECT_EQ(ParentProcess(hoplark->id()), DesktopShellProcess()) << "not started by the desktop shell";
}

TEST_F(InstallerTest, SetupClosesHoplarkWhileItsAboutWindowIsOpen) {
  // The About window runs a loop of its own: the host's unload cannot end
  // the program until that window has closed.
  ASSERT_EQ(setup(L"/S"), DWORD{0});
  const fs::path helpFile = DefaultInstallFolder() / L"hlk.chm";
  WriteFile(helpFile, "the earlier copy");
  startInstalledProgram();
  ASSERT_TRUE(ChooseTrayMenuItem(hoplark->id(), host::MenuCommand::About));
  ASSERT_TRUE(WaitUntil([&] { return !AboutWindows(hoplark->id()).empty(); }));

  ASSERT_EQ(setup(L"/S"), DWORD{0});
  ASSERT_TRUE(hoplark->waitForExit(std::chrono::seconds(5))) << "setup returned while Hoplark still ran";
  EXPECT_EQ(hoplark->exitCode(), DWORD{0}) << "ended by its own unload, not by force";
  EXPECT_TRUE(ReadFile(helpFile) == ReadFile(DistFolder() / L"hlk.chm")) << "the new copy was not installed";
  hoplark = restartedHoplark(hoplark->id());
  EXPECT_TRUE(hoplark) << "setup did not start Hoplark again";
}

TEST_F(InstallerTest, SetupClosesHoplarkWhileItShowsAMessageBox) {
  // A box with only OK closes as OK; the host goes after it.
  ASSERT_EQ(setup(L"/S"), DWORD{0});
  const fs::path helpFile = DefaultInstallFolder() / L"hlk.chm";
  WriteFile(helpFile, "the earlier copy");
  startInstalledProgram();
  BrowserStub::Unregister();
  SetClipboardText(L"example.com");
  PressKeys({VK_CONTROL, '1'});
  ASSERT_TRUE(WaitUntil([&] { return FindMessageBox(hoplark->id(), L"Error Launching Browser").has_value(); }));

  ASSERT_EQ(setup(L"/S"), DWORD{0});
  ASSERT_TRUE(hoplark->waitForExit(std::chrono::seconds(5))) << "setup returned while Hoplark still ran";
  EXPECT_EQ(hoplark->exitCode(), DWORD{0});
  EXPECT_TRUE(ReadFile(helpFile) == ReadFile(DistFolder() / L"hlk.chm")) << "the new copy was not installed";
  hoplark = restartedHoplark(hoplark->id());
  EXPECT_TRUE(hoplark) << "setup did not start Hoplark again";
}

TEST_F(InstallerTest, ASilentSetupFailsWhenAFileCannotBeReplacedAndStartsAgainTheHoplarkItClosed) {
  ASSERT_EQ(setup(L"/S"), DWORD{0});
  const fs::path helpFile = DefaultInstallFolder() / L"hlk.chm";
  WriteFile(helpFile, "the earlier copy");
  startInstalledProgram();
  const DWORD closed = hoplark->id();
  {
    // Held open without sharing, as a viewer or a scanner might.
    const std::unique_ptr<void, decltype(&CloseHandle)> held(
        CreateFileW(helpFile.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), &CloseHandle);
    ASSERT_NE(held.get(), INVALID_HANDLE_VALUE);
    EXPECT_EQ(setup(L"/S"), DWORD{2});
  }
  EXPECT_EQ(ReadFile(helpFile), "the earlier copy");
  ASSERT_TRUE(hoplark->waitForExit(std::chrono::seconds(5))) << "setup returned while Hoplark still ran";
  hoplark = restartedHoplark(closed);
  EXPECT_TRUE(hoplark) << "the failed setup left Hoplark closed";
}

TEST_F(InstallerTest, AnUpgradeKeepsStartAtSignInOffWhenItWasTurnedOff) {
  ASSERT_EQ(setup(L"/S"), DWORD{0});
  DeleteMachineValue(kRunKey, kRunValueName);
  ASSERT_EQ(setup(L"/S"), DWORD{0});
  EXPECT_EQ(MachineText(kRunKey, kRunValueName), std::nullopt);
  EXPECT_TRUE(MachineKeyExists(kUninstallKey));
}

TEST_F(InstallerTest, AnUpgradeIntoAnotherFolderRemovesTheEarlierInstall) {
  ASSERT_EQ(setup(L"/S"), DWORD{0});
  ASSERT_EQ(setup(L"/S /D=" + kChosenFolder.wstring()), DWORD{0});

  EXPECT_TRUE(WaitUntil([&] { return !fs::exists(DefaultInstallFolder()); })) << "the earlier folder lingers";
  const fs::path program = kChosenFolder / L"hoplark.exe";
  EXPECT_TRUE(fs::exists(program));
  EXPECT_EQ(MachineText(kRunKey, kRunValueName), Quoted(program));
  EXPECT_EQ(MachineText(kUninstallKey, L"InstallLocation"), kChosenFolder.wstring());
  EXPECT_EQ(ShortcutTarget(StartMenuShortcut()), program);
}

TEST_F(InstallerTest, SetupIntoAChosenFolderClosesHoplarkEvenFromItsHotkeyEditor) {
  // While the hotkey editor is open the host window is unloaded: closing the
  // editor is a Cancel, and the host it loads again is closed in turn.
  ASSERT_EQ(setup(L"/S /D=" + kChosenFolder.wstring()), DWORD{0});
  startInstalledProgram(kChosenFolder);
  ASSERT_TRUE(ChooseTrayMenuItem(hoplark->id(), host::MenuCommand::SetHotkey));
  ASSERT_TRUE(WaitUntil([&] { return !WindowsOf(hoplark->id(), shared::kEditorWindowClassW).empty(); }));

  ASSERT_EQ(setup(L"/S /D=" + kChosenFolder.wstring()), DWORD{0});
  EXPECT_TRUE(hoplark->waitForExit(std::chrono::seconds(5)));
  hoplark = restartedHoplark(hoplark->id());
  EXPECT_TRUE(hoplark) << "setup did not start Hoplark again";

  const fs::path program = kChosenFolder / L"hoplark.exe";
  EXPECT_TRUE(fs::exists(program));
  EXPECT_FALSE(fs::exists(DefaultInstallFolder()));
  EXPECT_EQ(MachineText(kRunKey, kRunValueName), Quoted(program));
  EXPECT_EQ(MachineText(kUninstallKey, L"InstallLocation"), kChosenFolder.wstring());
  // "_?=" takes the rest of the command line, spaces and all.
  EXPECT_EQ(MachineText(kUninstallKey, L"UninstallString"),
            Quoted(kChosenFolder / L"uninstall.exe") + L" _?=" + kChosenFolder.wstring());
  EXPECT_EQ(ShortcutTarget(StartMenuShortcut()), program);

  const auto quietCommand = MachineText(kUninstallKey, L"QuietUninstallString");
  ASSERT_TRUE(quietCommand.has_value());
  EXPECT_EQ(RunCommandLine(*quietCommand), DWORD{0});
  waitUntilUninstalledFrom(kChosenFolder);
}

// What setup asks icacls for (Wine keeps no rights of a file's own, so the
// stub's log is the proof): the rights of Program Files for the install
// folder, and a data folder whose files every user may change.
std::vector<std::wstring> InstallFolderRights(const fs::path& folder) {
  return {Quoted(folder) + L" /setowner *S-1-5-32-544 /T /L /Q", Quoted(folder) + L" /reset /T /L /Q",
          Quoted(folder) +
              L" /inheritance:r /grant:r *S-1-5-32-544:(OI)(CI)F *S-1-5-18:(OI)(CI)F *S-1-5-32-545:(OI)(CI)RX /L /Q"};
}
TEST_F(InstallerTest, SetupGivesItsFolderTheRightsOfProgramFilesAndSharesTheSettingsWithEveryAccount) {
  const IcaclsStub icacls;
  ASSERT_TRUE(icacls.installed());
  // A folder outside Program Files, at a first install and at an upgrade
  // that finds the data folder and the settings of an earlier version.
  // The data folder gets its rights from setup's helper, as it makes it
  // (SetupForEveryoneNeverAdoptsADataFolderItDidNotMake), not from icacls.
  ASSERT_EQ(setup(L"/S /D=" + kChosenFolder.wstring()), DWORD{0});
  const std::string settings = "[General]\r\nHotKey=| X  49\r\n";
  WriteFile(SettingsFile(), settings);
  ASSERT_EQ(setup(L"/S /D=" + kChosenFolder.wstring()), DWORD{0});

  const std::vector<std::wstring> once = InstallFolderRights(kChosenFolder);
  std::vector<std::wstring> expected = once;
  expected.insert(expected.end(), once.begin(), once.end());
  const auto calls = icacls.calls();
  EXPECT_EQ(calls, expected) << (calls.empty() ? "" : Narrow(calls.front()));
  EXPECT_TRUE(fs::exists(kChosenFolder / L"hoplark.exe"));
  EXPECT_EQ(ReadFile(SettingsFile()), settings);
}

TEST_F(InstallerTest, SetupTakesOnlyANewOrEmptyFolderOrItsOwn) {
  // A folder holding other programs' files keeps its rights, and setup
  // refuses it; an empty one is made anew.
  const IcaclsStub icacls;
  ASSERT_TRUE(icacls.installed());
  fs::create_directories(kChosenFolder);
  WriteFile(kChosenFolder / L"other.txt", "another program's file");
  EXPECT_EQ(setup(L"/S /D=" + kChosenFolder.wstring()), DWORD{2});
  EXPECT_EQ(ReadFile(kChosenFolder / L"other.txt"), "another program's file");
  EXPECT_FALSE(fs::exists(kChosenFolder / L"hoplark.exe"));
  EXPECT_TRUE(icacls.calls().empty()) << "rights set on a folder that holds other files";
  EXPECT_FALSE(MachineKeyExists(kUninstallKey));

  // Another program's uninstall.exe does not make its folder Hoplark's.
  WriteFile(kChosenFolder / L"uninstall.exe", "another program's uninstaller");
  EXPECT_EQ(setup(L"/S /D=" + kChosenFolder.wstring()), DWORD{2});
  EXPECT_EQ(ReadFile(kChosenFolder / L"uninstall.exe"), "another program's uninstaller");
  EXPECT_TRUE(icacls.calls().empty()) << "rights set on a folder that holds another program's uninstaller";

  fs::remove(kChosenFolder / L"other.txt");
  fs::remove(kChosenFolder / L"uninstall.exe");
  ASSERT_EQ(setup(L"/S /D=" + kChosenFolder.wstring()), DWORD{0});
  EXPECT_TRUE(fs::exists(kChosenFolder / L"hoplark.exe"));
  const auto calls = icacls.calls();
  const auto rights = InstallFolderRights(kChosenFolder);
  ASSERT_GE(calls.size(), rights.size());
  EXPECT_EQ(std::vector<std::wstring>(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(rights.size())),
            rights);
}

TEST_F(InstallerTest, ASilentSetupFailsWhenItsFolderCannotBeGivenItsRights) {
  const IcaclsStub icacls;
  ASSERT_TRUE(icacls.installed());
  icacls.exitWith(5);
  EXPECT_EQ(setup(L"/S /D=" + kChosenFolder.wstring()), DWORD{2});
  EXPECT_EQ(icacls.calls().size(), size_t{1});
  EXPECT_FALSE(fs::exists(kChosenFolder)) << "the folder setup made is left, or files were written into it";
  EXPECT_FALSE(MachineKeyExists(kUninstallKey));
}

TEST_F(InstallerTest, SetupClosesAHoplarkOfAnotherAccountThatItMayNotOpen) {
  // Setup elevated over the shoulder runs as an administrator's account: the
  // user's Hoplark denies it the open of its mutex and of its process, but
  // its host window is on the same desktop.
  ASSERT_EQ(setup(L"/S"), DWORD{0});
  WriteFile(SettingsFile(), "[General]\r\nHotKey=| X  49\r\n");  // for the Hoplark setup starts again
  const fs::path program = DefaultInstallFolder() / L"hoplark.exe";
  WriteFile(program, "the earlier copy");
  // It lets its mutex go a little before its end, as the real program does.
  StartedProgram other(RunningHoplarkStub(program, L"--other-account --linger 1500"));
  HWND host = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (host = FindWindowW(shared::kHostWindowClassW, nullptr)) != nullptr; }));
  const auto deniedOpen = [](HANDLE opened) {
    const DWORD error = GetLastError();
    if (opened) CloseHandle(opened);
    return !opened && error == ERROR_ACCESS_DENIED;
  };
  ASSERT_TRUE(deniedOpen(OpenMutexW(SYNCHRONIZE, FALSE, shared::kSingleInstanceMutexW)));
  DWORD processId = 0;
  GetWindowThreadProcessId(host, &processId);
  ASSERT_TRUE(deniedOpen(OpenProcess(SYNCHRONIZE, FALSE, processId)));

  expectASilentSetupReplaces(other, program);
}

TEST_F(InstallerTest, SetupWaitsForTheProcessNotOnlyForTheMutex) {
  // The program lets its mutex go a little before its process ends and
  // lets go of its file: setup must not replace the file before that.
  ASSERT_EQ(setup(L"/S"), DWORD{0});
  WriteFile(SettingsFile(), "[General]\r\nHotKey=| X  49\r\n");  // for the Hoplark setup starts again
  const fs::path program = DefaultInstallFolder() / L"hoplark.exe";
  WriteFile(program, "the earlier copy");
  StartedProgram lingering(RunningHoplarkStub(program, L"--linger 1500"));
  ASSERT_TRUE(WaitUntil([] { return FindWindowW(shared::kHostWindowClassW, nullptr) != nullptr; }));

  expectASilentSetupReplaces(lingering, program);
}

TEST_F(InstallerTest, SilentSetupAndUninstallGiveUpOnAHoplarkThatDoesNotEnd) {
  ASSERT_EQ(setup(L"/S"), DWORD{0});
  const fs::path folder = DefaultInstallFolder();
  // A Hoplark that runs (its mutex is held) with no window that could take a
  // WM_CLOSE: waiting for it must end by the deadline, changing nothing.
  const std::unique_ptr<void, decltype(&CloseHandle)> running(
      CreateMutexW(nullptr, FALSE, shared::kSingleInstanceMutexW), &CloseHandle);
  ASSERT_TRUE(running);

  EXPECT_EQ(setup(L"/S"), DWORD{2});
  // The registered quiet command, as a management tool runs it, with an
  // administrator's rights and without (started again with them): its exit
  // code is the uninstall's.
  const auto quietCommand = MachineText(kUninstallKey, L"QuietUninstallString");
  ASSERT_TRUE(quietCommand.has_value());
  EXPECT_EQ(RunCommandLine(*quietCommand), DWORD{2});
  EXPECT_EQ(RunCommandLine(*quietCommand, std::chrono::seconds(60), Rights::StandardUser), DWORD{2});

  EXPECT_TRUE(fs::exists(folder / L"hoplark.exe"));
  EXPECT_TRUE(fs::exists(StartMenuShortcut()));
  EXPECT_TRUE(MachineKeyExists(kUninstallKey));
}

// Setup is started by k-renew.exe from the install folder, which runs while
// setup writes it: a running program cannot be overwritten, so setup renames
// it aside. A program of the system's stands in for the running updater, so
// that nothing of Hoplark starts here.
TEST_F(InstallerTest, SetupReplacesTheRunningUpdaterThatStartedItAndAcceptsItsLeftover) {
  ASSERT_EQ(setup(L"/S"), DWORD{0});
  const fs::path folder = DefaultInstallFolder();
  const fs::path updater = folder / L"k-renew.exe";
  const fs::path leftover = folder / L"k-renew.exe.old";
  ASSERT_TRUE(ReadFile(updater) == ReadFile(DistFolder() / L"k-renew.exe"));
  fs::remove(updater);
  fs::copy_file(L"C:\\windows\\system32\\notepad.exe", updater);
  {
    StartedProgram running(Quoted(updater));
    ASSERT_TRUE(WaitUntil([&] { return WaitForInputIdle(running.handle(), 0) == 0; }));
    EXPECT_EQ(setup(L"/S"), DWORD{0}) << "the running updater did not stop setup";
    EXPECT_TRUE(ReadFile(updater) == ReadFile(DistFolder() / L"k-renew.exe")) << "the new updater is in place";
    EXPECT_EQ(WaitForSingleObject(running.handle(), 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "it ran on";
    // Renamed aside, not deleted: Wine, as Windows, deletes no running
    // program, the renamed one neither (measured).
    EXPECT_TRUE(fs::exists(leftover));
  }
  // The leftover is one of Hoplark's files: setup for everyone takes the
  // folder again and removes it.
  EXPECT_EQ(setup(L"/S"), DWORD{0}) << "the leftover made the folder one of foreign files";
  EXPECT_FALSE(fs::exists(leftover));
  WriteFile(leftover, "the updater renamed aside");
  EXPECT_EQ(RunCommandLine(Quoted(folder / L"uninstall.exe") + L" /S _?=" + folder.wstring()), DWORD{0});
  EXPECT_FALSE(fs::exists(updater));
  EXPECT_FALSE(fs::exists(leftover));
  waitUntilUninstalledFrom(folder);
}

TEST_F(InstallerTest, ASilentUninstallClosesHoplarkRemovesItAndKeepsTheSettings) {
  ASSERT_EQ(setup(L"/S"), DWORD{0});
  const fs::path folder = DefaultInstallFolder();
  startInstalledProgram();
  const std::string settings = ReadFile(SettingsFile());
  ASSERT_FALSE(settings.empty());

  // As a management tool would: the registered quiet command line.
  const auto quietCommand = MachineText(kUninstallKey, L"QuietUninstallString");
  ASSERT_TRUE(quietCommand.has_value());
  ASSERT_EQ(RunCommandLine(*quietCommand), DWORD{0});

  EXPECT_TRUE(hoplark->waitForExit(std::chrono::seconds(20)));
  // The folder goes last, when it is empty.
  waitUntilUninstalledFrom(folder);
  EXPECT_FALSE(fs::exists(StartMenuShortcut()));
  EXPECT_EQ(MachineText(kRunKey, kRunValueName), std::nullopt);
  EXPECT_FALSE(MachineKeyExists(kUninstallKey));
  EXPECT_EQ(ReadFile(SettingsFile()), settings) << "a silent uninstall keeps the settings";
}

TEST_F(InstallerTest, TheUninstallerAsksBeforeRemovingTheSettings) {
  const fs::path folder = DefaultInstallFolder();
  for (const bool removeSettings : {false, true}) {
    SCOPED_TRACE(removeSettings ? "Yes, remove them" : "No, keep them");
    ASSERT_EQ(setup(L"/S"), DWORD{0});
    WriteFile(SettingsFile(), "[General]\r\nHotKey=| X  49\r\n");
    WriteFile(DataFolder() / L"first-start.done", "15.12.2026 12:00:00");

    // The registered command runs it in place: its windows are this process's.
    const auto command = MachineText(kUninstallKey, L"UninstallString");
    ASSERT_TRUE(command.has_value());
    StartedProgram uninstaller(*command);
    const HWND wizard = WaitForWizard(uninstaller.id());
    ASSERT_TRUE(wizard);
    PressDialogButton(wizard, IDOK);  // "Uninstall" on the confirmation page

    std::optional<MessageBoxSeen> question;
    ASSERT_TRUE(WaitUntil([&] { return (question = SettingsQuestion(uninstaller.id())).has_value(); }));
    EXPECT_NE(question->text.find(DataFolder().wstring()), std::wstring::npos) << "the question names the folder";
    PressDialogButton(question->window, removeSettings ? IDYES : IDNO);

    // The last page's button ("Close") is enabled once the work is done.
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(question->window) && IsWindowEnabled(GetDlgItem(wizard, IDOK)); }));
    PressDialogButton(wizard, IDOK);
    ASSERT_EQ(uninstaller.waitForExit(), DWORD{0});

    EXPECT_FALSE(fs::exists(folder / L"hoplark.exe"));
    EXPECT_FALSE(MachineKeyExists(kUninstallKey));
    EXPECT_EQ(fs::exists(DataFolder()), !removeSettings);
    EXPECT_EQ(fs::exists(SettingsFile()), !removeSettings);
    waitUntilUninstalledFrom(folder);
  }
}

// ---------------------------------------------------------------------------
// For me only: no administrator's rights, the user's own places.

TEST_F(InstallerTest, ASilentInstallForMeOnlyLaysOutTheProgramInTheUsersOwnPlaces) {
  const IcaclsStub icacls;
  ASSERT_TRUE(icacls.installed());
  const InstallScope scope = ForMeOnly();
  installAsStandardUser(scope);

  const fs::path program = scope.folder / L"hoplark.exe";
  const fs::path uninstaller = scope.folder / L"uninstall.exe";
  for (const fs::path& name : DistFiles()) {
    SCOPED_TRACE(Narrow(name.wstring()));
    ASSERT_TRUE(fs::exists(scope.folder / name));
    EXPECT_TRUE(ReadFile(scope.folder / name) == ReadFile(DistFolder() / name)) << "installed file differs";
  }
  ASSERT_TRUE(fs::exists(uninstaller));
  EXPECT_EQ(ShortcutTarget(scope.shortcut), program);
  const HKEY user = HKEY_CURRENT_USER;
  EXPECT_EQ(RegistryText(user, kRunKey, kRunValueName), Quoted(program));
  EXPECT_EQ(RegistryText(user, kUninstallKey, L"DisplayName"), L"Hoplark");
  EXPECT_EQ(RegistryText(user, kUninstallKey, L"DisplayVersion"), Widen(HOPLARK_VERSION_TEXT));
  EXPECT_EQ(RegistryText(user, kUninstallKey, L"DisplayIcon"), program.wstring());
  EXPECT_EQ(RegistryText(user, kUninstallKey, L"InstallLocation"), scope.folder.wstring());
  EXPECT_EQ(RegistryText(user, kUninstallKey, L"UninstallString"),
            Quoted(uninstaller) + L" _?=" + scope.folder.wstring());
  EXPECT_EQ(RegistryText(user, kUninstallKey, L"QuietUninstallString"),
            Quoted(uninstaller) + L" /S _?=" + scope.folder.wstring());
  EXPECT_TRUE(RegistryNumber(user, kUninstallKey, L"EstimatedSize").has_value());

  EXPECT_TRUE(NothingInstalledIn(ForEveryone())) << "nothing of the machine's";
  // The folder is the user's own and keeps its rights; the data folder is
  // made by the program, with the rights that share it.
  const auto calls = icacls.calls();
  EXPECT_TRUE(calls.empty()) << Narrow(calls.front());
  EXPECT_FALSE(fs::exists(DataFolder()));
}

TEST_F(InstallerTest, AnInstallForMeOnlyOpensTheCopiedAddressAndUninstallsCleanly) {
  const InstallScope scope = ForMeOnly();
  installAsStandardUser(scope);
  startInstalledProgram(scope.folder);
  EXPECT_TRUE(launches());
  const std::string settings = ReadFile(SettingsFile());

  uninstallQuietly(scope, Rights::StandardUser);
  EXPECT_TRUE(hoplark->waitForExit(std::chrono::seconds(20)));
  EXPECT_FALSE(fs::exists(scope.shortcut));
  EXPECT_EQ(RegistryText(HKEY_CURRENT_USER, kRunKey, kRunValueName), std::nullopt);
  EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, kUninstallKey));
  EXPECT_EQ(ReadFile(SettingsFile()), settings) << "a silent uninstall keeps the settings";
}

TEST_F(InstallerTest, ASilentSetupForMeOnlyStartsTheHoplarkItClosedAgainItself) {
  // Without an administrator's rights setup runs as the user: it starts
  // Hoplark itself, not through the desktop shell.
  const InstallScope scope = ForMeOnly();
  installAsStandardUser(scope);
  startInstalledProgram(scope.folder);
  const DWORD closed = hoplark->id();

  StartedProgram upgrade(Quoted(SetupProgram()) + L" /S " + scope.option, Rights::StandardUser);
  ASSERT_EQ(upgrade.waitForExit(), DWORD{0});
  ASSERT_TRUE(hoplark->waitForExit(std::chrono::seconds(5))) << "setup returned while Hoplark still ran";
  hoplark = restartedHoplark(closed);
  ASSERT_TRUE(hoplark) << "setup did not start Hoplark again";
  EXPECT_EQ(ParentProcess(hoplark->id()), upgrade.id()) << "not started by setup itself";
  EXPECT_TRUE(launches());
}

TEST_F(InstallerTest, TheUpdateCheckOfAnInstallForMeOnlyGoesToTheUpdaterWithoutAsking) {
  // The folder is the user's own, so the probe finds it writable and the
  // updater starts with "open": no consent prompt, no message.
  const InstallScope scope = ForMeOnly();
  installAsStandardUser(scope);
  UpdaterStub::Install(scope.folder);
  startInstalledProgram(scope.folder);
  ASSERT_TRUE(ChooseTrayMenuItem(hoplark->id(), host::MenuCommand::CheckForUpdates));

  ASSERT_TRUE(WaitUntil([&] { return UpdaterStub::Runs(scope.folder).size() == 1; })) << "the updater did not start";
  const auto run = UpdaterStub::Runs(scope.folder).front();
  EXPECT_EQ(ParametersOf(run.commandLine),
            "000000000000 | http://www.hoplark.example/hlk/update/v" + std::to_string(HOPLARK_VERSION_MAJOR) +
                ".rtf | " + HOPLARK_VERSION_TEXT + " | Hoplark")
      << run.commandLine;
  std::wstring directory = Widen(run.directory);
  while (directory.size() > 3 && directory.back() == L'\\') directory.pop_back();
  EXPECT_EQ(_wcsicmp(directory.c_str(), scope.folder.c_str()), 0) << run.directory;
  ASSERT_TRUE(hoplark->waitForExit(std::chrono::seconds(20)));
  EXPECT_EQ(hoplark->exitCode(), DWORD{0});
  EXPECT_FALSE(fs::exists(scope.folder / L"su-test.tmp")) << "the probe file stayed";
  UpdaterStub::ClearLog(scope.folder);
}

TEST_F(InstallerTest, AnUpgradeWithoutAScopeOptionStaysInTheScopeItWasInstalledIn) {
  for (const InstallScope& scope : {ForEveryone(), ForMeOnly()}) {
    SCOPED_TRACE(scope.name);
    const InstallScope other = scope.root == HKEY_CURRENT_USER ? ForEveryone() : ForMeOnly();
    installAsStandardUser(scope);
    ASSERT_EQ(setup(L"/S", Rights::StandardUser), DWORD{0});
    EXPECT_TRUE(InstalledIn(scope, scope.folder));
    EXPECT_TRUE(NothingInstalledIn(other));
    removeInstallation(scope.folder);
  }
}

// Two copies for one user would fight for one hotkey: setup refuses the
// second, whatever its rights, and changes nothing (exit code 3).
TEST_F(InstallerTest, SetupRefusesACopyBesideOneOfTheOtherScope) {
  const struct {
    InstallScope installed;
    InstallScope refused;
    Rights rights;
  } cases[] = {
      {ForEveryone(), ForMeOnly(), Rights::StandardUser},
      {ForEveryone(), ForMeOnly(), Rights::Inherited},
      {ForMeOnly(), ForEveryone(), Rights::StandardUser},  // before it asks for the rights
      {ForMeOnly(), ForEveryone(), Rights::Inherited},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(std::string(row.refused.name) + " beside " + row.installed.name +
                 (row.rights == Rights::StandardUser ? ", as a standard user" : ", as an administrator"));
    installAsStandardUser(row.installed);
    EXPECT_EQ(setup(L"/S " + row.refused.option, row.rights), DWORD{3});
    EXPECT_TRUE(NothingInstalledIn(row.refused));
    EXPECT_TRUE(InstalledIn(row.installed, row.installed.folder));
    removeInstallation(row.installed.folder);
  }
}

TEST_F(InstallerTest, EachScopesUninstallerRemovesOnlyItsOwnInstall) {
  for (const InstallScope& removed : {ForEveryone(), ForMeOnly()}) {
    SCOPED_TRACE(std::string("uninstalling the copy ") + removed.name);
    const InstallScope kept = removed.root == HKEY_CURRENT_USER ? ForEveryone() : ForMeOnly();
    ASSERT_NO_FATAL_FAILURE(installInBothScopes());
    WriteFile(SettingsFile(), "[General]\r\nHotKey=| X  49\r\n");

    const auto privateCopiesBefore = PrivateUninstallerCopies().size();
    uninstallQuietly(removed, Rights::StandardUser);  // for everyone: through the copy with the rights
    EXPECT_TRUE(NothingInstalledIn(removed));
    // The uninstall with the rights ran in place; the copy that removed the
    // uninstaller afterwards ran from a folder only administrators may write
    // (its folder goes at the next restart), not from the user's temporary
    // folder.
    EXPECT_EQ(PrivateUninstallerCopies().size(), privateCopiesBefore + (removed.root == HKEY_CURRENT_USER ? 0 : 1));

    EXPECT_TRUE(InstalledIn(kept, kept.folder));
    EXPECT_TRUE(ReadFile(kept.folder / L"hoplark.exe") == ReadFile(DistFolder() / L"hoplark.exe"));
    EXPECT_TRUE(fs::exists(kept.folder / L"uninstall.exe"));
    EXPECT_TRUE(fs::exists(SettingsFile()));
    removeInstallation(kept.folder);
  }
}

// The copy that removes the uninstaller runs with the uninstaller's rights:
// with an administrator's, never from the user's temporary folder, which
// the user may change unelevated, also when it removes the user's own
// install.
TEST_F(InstallerTest, TheCopyThatRemovesTheUninstallerRunsFromAFolderOnlyItsRightsMayChange) {
  const struct {
    InstallScope scope;
    Rights rights;
    bool fromThePrivateFolder;
  } cases[] = {
      {ForEveryone(), Rights::StandardUser, true},  // through the uninstaller started again with the rights
      {ForMeOnly(), Rights::StandardUser, false},
      {ForMeOnly(), Rights::Inherited, true},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(std::string(row.scope.name) +
                 (row.rights == Rights::StandardUser ? ", as a standard user" : ", as an administrator"));
    installAsStandardUser(row.scope);
    const auto privateBefore = PrivateUninstallerCopies().size();
    const auto usersBefore = UsersUninstallerCopies().size();
    uninstallQuietly(row.scope, row.rights);
    EXPECT_EQ(PrivateUninstallerCopies().size(), privateBefore + (row.fromThePrivateFolder ? 1 : 0));
    EXPECT_EQ(UsersUninstallerCopies().size(), usersBefore + (row.fromThePrivateFolder ? 0 : 1));
  }
}

// A program that runs until it is ended: a stand-in for another program.
constexpr wchar_t kNotepad[] = L"C:\\windows\\system32\\notepad.exe";

using OwnedHandle = std::unique_ptr<void, decltype(&CloseHandle)>;

// Runs `commandLine` as a management tool that keeps what the programs it
// runs write does: each writes into a pipe whose writing end it inherits,
// and the tool reads until no process holds that end any more. Here the
// end is inherited only, not made the program's output: Wine hands each
// program its parent's output whatever the parent lets it inherit, Windows
// only when it may. Its exit code; `reading` is the pipe's reading end.
std::optional<DWORD> RunWithItsOutputRead(std::wstring commandLine, OwnedHandle& reading) {
  SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
  HANDLE read = nullptr;
  HANDLE write = nullptr;
  if (!CreatePipe(&read, &write, &inheritable, 0)) return std::nullopt;
  reading.reset(read);
  OwnedHandle writing(write, &CloseHandle);
  SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{sizeof startup};
  PROCESS_INFORMATION created{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &created)) {
    return std::nullopt;
  }
  writing.reset();
  CloseHandle(created.hThread);
  const OwnedHandle process(created.hProcess, &CloseHandle);
  DWORD code = 0;
  if (WaitForSingleObject(process.get(), 60000) != WAIT_OBJECT_0 || !GetExitCodeProcess(process.get(), &code)) {
    return std::nullopt;
  }
  return code;
}

// Whether no process holds the pipe's writing end (nothing was written
// into it): the tool that reads it would have its end.
bool NoOneWritesInto(HANDLE reading) {
  return !PeekNamedPipe(reading, nullptr, 0, nullptr, nullptr, nullptr) && GetLastError() == ERROR_BROKEN_PIPE;
}

// An uninstall for everyone in place, with an administrator's rights, whose
// copy that removes the uninstaller waits for `startedBy` as for the
// uninstaller that started this one with the rights: a management tool's
// uninstall, and the copy still at work when the tool goes on. The copy's
// process, or null (a failure is recorded).
OwnedHandle UninstallWhileTheCopyWaitsFor(const StartedProgram& startedBy) {
  const fs::path folder = DefaultInstallFolder();
  OwnedHandle none(nullptr, &CloseHandle);
  const auto before = ProcessesNamed(L"uninstall.exe");  // a copy of the case before may still end
  OwnedHandle output(nullptr, &CloseHandle);
  const auto result = RunWithItsOutputRead(Quoted(folder / L"uninstall.exe") + L" /S /StartedBy=" +
                                               std::to_wstring(startedBy.id()) + L" _?=" + folder.wstring(),
                                           output);
  EXPECT_EQ(result, DWORD{0});
  std::vector<DWORD> copies;
  for (const DWORD id : ProcessesNamed(L"uninstall.exe")) {
    if (std::find(before.begin(), before.end(), id) == before.end()) copies.push_back(id);
  }
  EXPECT_EQ(copies.size(), size_t{1}) << "no copy waits to remove the uninstaller";
  if (result != DWORD{0} || copies.size() != 1) return none;
  EXPECT_TRUE(fs::exists(folder / L"uninstall.exe")) << "removed before the uninstallers it waits for ended";
  // The copy still waits: it took none of the uninstaller's handles beyond
  // those it was given.
  EXPECT_TRUE(NoOneWritesInto(output.get())) << "the tool still waits for the end of the uninstaller's output";
  return OwnedHandle(OpenProcess(SYNCHRONIZE, FALSE, copies.front()), &CloseHandle);
}

// The new install for everyone is whole, and the marks setup and the
// uninstaller leave while they work are gone.
::testing::AssertionResult InstalledWhole(const fs::path& folder, bool startsAtSignIn = true) {
  const auto installed = InstalledIn(ForEveryone(), folder, startsAtSignIn);
  if (!installed) return installed;
  if (!fs::exists(folder / L"uninstall.exe")) return ::testing::AssertionFailure() << "no uninstaller";
  for (const wchar_t* name : {L"setup-at-work.tmp", L"uninstalled.tmp"}) {
    if (fs::exists(folder / name)) return ::testing::AssertionFailure() << Narrow(name) << " stayed";
  }
  return ::testing::AssertionSuccess();
}

// Setup right after an uninstall, while the uninstaller's copy still has to
// remove its file: the folder, which holds nothing but the uninstaller and
// which no entry names any more, is still Hoplark's; and the copy leaves the
// new install alone.
TEST_F(InstallerTest, ASetupRightAfterAnUninstallTakesTheFolderItsUninstallerIsLeaving) {
  ASSERT_EQ(setup(L"/S"), DWORD{0});
  const fs::path folder = DefaultInstallFolder();
  StartedProgram startedBy(Quoted(kNotepad));
  ASSERT_TRUE(WaitUntil([&] { return WaitForInputIdle(startedBy.handle(), 0) == 0; }));
  const OwnedHandle copy = UninstallWhileTheCopyWaitsFor(startedBy);
  ASSERT_TRUE(copy);
  ASSERT_FALSE(MachineKeyExists(kUninstallKey));

  EXPECT_EQ(setup(L"/S"), DWORD{0}) << "setup refused the folder: " << FolderListing(folder);
  TerminateProcess(startedBy.handle(), 0);
  ASSERT_EQ(WaitForSingleObject(copy.get(), 60000), static_cast<DWORD>(WAIT_OBJECT_0));
  EXPECT_TRUE(InstalledWhole(folder)) << FolderListing(folder);
}

// The copy may also go on while a setup that has made the folder ready
// still has to write into it: it must leave the folder alone then, which
// SetOutPath would otherwise make again with the rights it inherits.
TEST_F(InstallerTest, TheCopyThatRemovesTheUninstallerLeavesTheFolderToASetupAtWorkInIt) {
  const fs::path folder = DefaultInstallFolder();
  const fs::path earlier = L"C:\\HoplarkTest\\Earlier";
  std::error_code ignored;
  fs::remove_all(earlier, ignored);
  ASSERT_EQ(setup(L"/S"), DWORD{0});
  StartedProgram startedBy(Quoted(kNotepad));
  ASSERT_TRUE(WaitUntil([&] { return WaitForInputIdle(startedBy.handle(), 0) == 0; }));
  const OwnedHandle copy = UninstallWhileTheCopyWaitsFor(startedBy);
  ASSERT_TRUE(copy);

  // An earlier install elsewhere, whose uninstaller (a stand-in that runs
  // until it is ended) holds setup between making the folder ready and
  // writing the program into it.
  fs::create_directories(earlier);
  fs::copy_file(kNotepad, earlier / L"uninstall.exe");
  const std::wstring location = earlier.wstring();
  ASSERT_EQ(RegSetKeyValueW(HKEY_LOCAL_MACHINE, kUninstallKey.c_str(), L"InstallLocation", REG_SZ, location.c_str(),
                            static_cast<DWORD>((location.size() + 1) * sizeof(wchar_t))),
            ERROR_SUCCESS);
  const auto running = ProcessesNamed(L"uninstall.exe");  // the copy among them
  StartedProgram newSetup(Quoted(SetupProgram()) + L" /S /D=" + folder.wstring());
  DWORD earlierUninstaller = 0;
  ASSERT_TRUE(WaitUntil([&] {
    for (const DWORD id : ProcessesNamed(L"uninstall.exe")) {
      if (std::find(running.begin(), running.end(), id) == running.end()) earlierUninstaller = id;
    }
    return earlierUninstaller != 0;
  })) << "setup did not run the earlier install's uninstaller (setup's exit code "
      << newSetup.waitForExit(std::chrono::seconds(0)).value_or(259) << ")";

  TerminateProcess(startedBy.handle(), 0);
  ASSERT_EQ(WaitForSingleObject(copy.get(), 60000), static_cast<DWORD>(WAIT_OBJECT_0));
  EXPECT_TRUE(fs::exists(folder)) << "the copy removed the folder setup had made ready";

  const OwnedHandle standIn(OpenProcess(PROCESS_TERMINATE, FALSE, earlierUninstaller), &CloseHandle);
  ASSERT_TRUE(standIn);
  TerminateProcess(standIn.get(), 0);
  EXPECT_EQ(newSetup.waitForExit(), DWORD{0});
  // (The stand-in earlier install recorded no choice to start at sign-in.)
  EXPECT_TRUE(InstalledWhole(folder, false)) << FolderListing(folder);
  fs::remove_all(earlier, ignored);
}

// The files Windows is to delete at the next restart (each "\\??\\" and
// its path, then an empty target), as MoveFileEx records them.
constexpr wchar_t kSessionManager[] = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager";
std::vector<std::wstring> PendingRenames() {
  DWORD bytes = 0;
  if (RegGetValueW(HKEY_LOCAL_MACHINE, kSessionManager, L"PendingFileRenameOperations", RRF_RT_REG_MULTI_SZ, nullptr,
                   nullptr, &bytes) != ERROR_SUCCESS) {
    return {};
  }
  std::wstring text(bytes / sizeof(wchar_t), L'\0');
  if (RegGetValueW(HKEY_LOCAL_MACHINE, kSessionManager, L"PendingFileRenameOperations", RRF_RT_REG_MULTI_SZ, nullptr,
                   text.data(), &bytes) != ERROR_SUCCESS) {
    return {};
  }
  std::vector<std::wstring> entries;
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find(L'\0', at);
    if (end == std::wstring::npos) break;
    entries.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  while (!entries.empty() && entries.back().empty()) entries.pop_back();
  return entries;
}
// Whether `path` is among them (a folder's, as NSIS names it, ends in "\\").
bool PendingDeletion(const std::vector<std::wstring>& pending, const fs::path& path) {
  const std::wstring named = L"\\??\\" + path.wstring();
  for (std::wstring entry : pending) {
    if (entry.size() > named.size() && entry.back() == L'\\') entry.pop_back();
    if (_wcsicmp(entry.c_str(), named.c_str()) == 0) return true;
  }
  return false;
}
void SetPendingRenames(const std::vector<std::wstring>& entries) {
  if (entries.empty()) {
    RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kSessionManager, L"PendingFileRenameOperations");
    return;
  }
  std::wstring text;
  for (const std::wstring& entry : entries) text += entry + L'\0';
  text += L'\0';
  RegSetKeyValueW(HKEY_LOCAL_MACHINE, kSessionManager, L"PendingFileRenameOperations", REG_MULTI_SZ, text.data(),
                  static_cast<DWORD>(text.size() * sizeof(wchar_t)));
}

// An uninstall that leaves the program file to the next restart (held open
// here): the uninstaller and the folder go then too. The copy, which takes
// a program file for a new install's, would leave them for good.
TEST_F(InstallerTest, AnUninstallThatLeavesTheProgramToTheRestartLeavesItsUninstallerToItToo) {
  ASSERT_EQ(setup(L"/S"), DWORD{0});
  const fs::path folder = DefaultInstallFolder();
  const auto pendingBefore = PendingRenames();
  {
    const OwnedHandle held(CreateFileW((folder / L"hoplark.exe").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                       OPEN_EXISTING, 0, nullptr),
                           &CloseHandle);
    ASSERT_NE(held.get(), INVALID_HANDLE_VALUE);
    const auto quietCommand = MachineText(kUninstallKey, L"QuietUninstallString");
    ASSERT_TRUE(quietCommand.has_value());
    EXPECT_EQ(RunCommandLine(*quietCommand), DWORD{0});
    const auto pending = PendingRenames();
    ASSERT_TRUE(PendingDeletion(pending, folder / L"hoplark.exe")) << "the program file was not held";
    EXPECT_TRUE(PendingDeletion(pending, folder / L"uninstall.exe"));
    EXPECT_TRUE(PendingDeletion(pending, folder));
    EXPECT_FALSE(MachineKeyExists(kUninstallKey));
  }
  SetPendingRenames(pendingBefore);
}

// The option that makes the copy remove the uninstaller, given to the
// installed uninstaller itself: it does nothing, and leaves itself alone.
TEST_F(InstallerTest, TheInstalledUninstallerGivenTheCopysOptionChangesNothing) {
  ASSERT_EQ(setup(L"/S"), DWORD{0});
  const fs::path folder = DefaultInstallFolder();
  const auto pendingBefore = PendingRenames();
  EXPECT_TRUE(RunCommandLine(Quoted(folder / L"uninstall.exe") + L" /CleanUpAfter=1 _?=" + folder.wstring()));
  const auto pending = PendingRenames();
  SetPendingRenames(pendingBefore);
  EXPECT_FALSE(PendingDeletion(pending, folder / L"uninstall.exe"));
  EXPECT_FALSE(PendingDeletion(pending, folder));
  EXPECT_TRUE(InstalledIn(ForEveryone(), folder));
  EXPECT_TRUE(fs::exists(folder / L"uninstall.exe"));
}

TEST_F(InstallerTest, AnUninstallerWhoseEntryThisAccountLacksLeavesTheInstallForEveryoneElsewhere) {
  // The user's copy uninstalled from another account's view (an
  // administrator's credentials typed in: that account's HKCU lacks the
  // user's entry). Its files go; the install for everyone in another folder
  // keeps its entry, its start at logon and its shortcut.
  ASSERT_NO_FATAL_FAILURE(installInBothScopes());
  const InstallScope mine = ForMeOnly(), everyone = ForEveryone();
  const auto quietCommand = RegistryText(mine.root, kUninstallKey, L"QuietUninstallString");
  ASSERT_TRUE(quietCommand.has_value());
  {
    const RegistryKeySetAside otherAccount(HKEY_CURRENT_USER, kUninstallKey);
    ASSERT_TRUE(otherAccount.setAside());
    ASSERT_EQ(RunCommandLine(*quietCommand, std::chrono::seconds(60)), DWORD{0});
    ASSERT_TRUE(WaitUntil([&] { return !fs::exists(mine.folder / L"hoplark.exe"); }, kUninstallLimit));
  }
  EXPECT_TRUE(InstalledIn(everyone, everyone.folder));
  removeInstallation(everyone.folder);
  removeInstallation(mine.folder);
}

TEST_F(InstallerTest, ASilentSetupForEveryoneStartsItselfAgainWithAdministratorRightsAndEndsWithItsExitCode) {
  // Under Wine "runas" starts the copy as "open" does, with the same rights,
  // and the copy goes on without asking again. A Hoplark that does not end
  // (its mutex held, no window) keeps that copy waiting long enough to be
  // seen, and makes it fail.
  ASSERT_EQ(setup(L"/S"), DWORD{0});
  const std::unique_ptr<void, decltype(&CloseHandle)> running(
      CreateMutexW(nullptr, FALSE, shared::kSingleInstanceMutexW), &CloseHandle);
  ASSERT_TRUE(running);

  StartedProgram first(Quoted(SetupProgram()) + L" /S /AllUsers", Rights::StandardUser);
  EXPECT_NE(CopyStartedBy(first.id()), DWORD{0}) << "setup did not start itself again";
  EXPECT_EQ(first.waitForExit(), DWORD{2}) << "not the exit code of the copy";
}

TEST_F(InstallerTest, ASilentSetupForEveryoneWithoutAdministratorRightsInstallsIntoTheFolderGiven) {
  const IcaclsStub icacls;
  ASSERT_TRUE(icacls.installed());
  ASSERT_EQ(setup(L"/S /D=" + kChosenFolder.wstring(), Rights::StandardUser), DWORD{0});
  EXPECT_TRUE(fs::exists(kChosenFolder / L"hoplark.exe"));
  EXPECT_EQ(MachineText(kUninstallKey, L"InstallLocation"), kChosenFolder.wstring());
  const auto calls = icacls.calls();
  const auto rights = InstallFolderRights(kChosenFolder);
  ASSERT_GE(calls.size(), rights.size());
  EXPECT_EQ(std::vector<std::wstring>(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(rights.size())),
            rights);
  EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, kUninstallKey));
}

TEST_F(InstallerTest, TheUsersPageInstallsForMeOnlyIntoTheUsersOwnFolder) {
  WriteFile(SettingsFile(), "[General]\r\nHotKey=| X  49\r\n");  // no hotkey editor first
  const InstallScope scope = ForMeOnly();
  StartedProgram wizardProcess(Quoted(SetupProgram()), Rights::StandardUser);
  const HWND wizard = WaitForWizard(wizardProcess.id());
  ASSERT_TRUE(wizard);
  ASSERT_TRUE(ChooseForMeOnlyOnTheUsersPage(wizard));
  PressDialogButton(wizard, IDOK);

  ASSERT_TRUE(WaitUntil([&] { return FolderBoxText(wizard) == scope.folder.wstring(); }))
      << Narrow(FolderBoxText(wizard));
  for (const std::wstring button : {L"&Next >", L"&Install", L"&Finish"}) {
    SCOPED_TRACE(Narrow(button));
    ASSERT_TRUE(WaitForNextButton(wizard, button));
    ASSERT_TRUE(PressNext(wizard));
  }
  ASSERT_EQ(wizardProcess.waitForExit(), DWORD{0});

  EXPECT_EQ(RegistryText(HKEY_CURRENT_USER, kUninstallKey, L"InstallLocation"), scope.folder.wstring());
  EXPECT_FALSE(MachineKeyExists(kUninstallKey));
  EXPECT_EQ(ShortcutTarget(scope.shortcut), scope.folder / L"hoplark.exe");
  // "Run Hoplark", chosen by default: started by setup itself, which has
  // only the user's rights.
  hoplark = restartedHoplark(0);
  ASSERT_TRUE(hoplark) << "Hoplark was not started";
  EXPECT_EQ(ParentProcess(hoplark->id()), wizardProcess.id());
}

TEST_F(InstallerTest, TheUsersPageRefusesForMeOnlyBesideAnInstallForEveryoneAndSaysWhy) {
  ASSERT_EQ(setup(L"/S"), DWORD{0});  // for everyone
  StartedProgram wizardProcess(Quoted(SetupProgram()), Rights::StandardUser);
  const HWND wizard = WaitForWizard(wizardProcess.id());
  ASSERT_TRUE(wizard);
  const HWND meOnly = ChooseForMeOnlyOnTheUsersPage(wizard);
  ASSERT_TRUE(meOnly);
  PressDialogButton(wizard, IDOK);

  std::optional<MessageBoxSeen> refusal;
  ASSERT_TRUE(WaitUntil([&] {
    return (refusal = MessageBoxSaying(wizardProcess.id(), L"already installed for everyone")).has_value();
  }));
  EXPECT_NE(refusal->text.find(DefaultInstallFolder().wstring()), std::wstring::npos) << Narrow(refusal->text);
  EXPECT_NE(refusal->text.find(L"one hotkey"), std::wstring::npos) << Narrow(refusal->text);
  PressDialogButton(refusal->window, IDOK);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(refusal->window); }));
  EXPECT_TRUE(IsWindowVisible(meOnly)) << "the users page did not stay";
  EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, kUninstallKey));
  EXPECT_FALSE(fs::exists(ForMeOnly().folder));
}

TEST_F(InstallerTest, ForEveryoneTheUsersPageHandsTheRestOfTheWizardToSetupWithAdministratorRights) {
  // The copy started with "runas" (under Wine, as "open" does) shows the
  // rest of the wizard from the folder page; the first setup hides and ends
  // with its exit code.
  StartedProgram first(Quoted(SetupProgram()), Rights::StandardUser);
  const HWND firstWizard = WaitForWizard(first.id());
  ASSERT_TRUE(firstWizard);
  // The welcome, the licence, then the users page with for everyone chosen.
  const std::wstring pages[] = {L"&Next >", L"I &Agree", L"&Next >"};
  for (std::size_t page = 0; page < std::size(pages); ++page) {
    ASSERT_TRUE(WaitForNextButton(firstWizard, pages[page]));
    if (page == 2) {
      ASSERT_TRUE(WaitUntil([&] { return DialogButton(firstWizard, L"For &me only") != nullptr; }));
    }
    PressDialogButton(firstWizard, IDOK);
  }

  const DWORD copy = CopyStartedBy(first.id());
  ASSERT_NE(copy, DWORD{0}) << "setup did not start itself again";
  const HWND wizard = WaitForWizard(copy);
  ASSERT_TRUE(wizard);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(firstWizard); })) << "the first wizard stayed in view";
  ASSERT_TRUE(WaitUntil([&] { return FolderBoxText(wizard) == DefaultInstallFolder().wstring(); }))
      << "not on the folder page: " << Narrow(FolderBoxText(wizard));
  ASSERT_NO_FATAL_FAILURE(InstallFromTheFolderPageWithoutRunningHoplark(wizard));

  EXPECT_EQ(first.waitForExit(), DWORD{0});
  EXPECT_EQ(MachineText(kUninstallKey, L"InstallLocation"), DefaultInstallFolder().wstring());
  EXPECT_TRUE(fs::exists(DefaultInstallFolder() / L"hoplark.exe"));
  EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, kUninstallKey));
}

TEST_F(InstallerTest, SetupForEveryoneFromTheCommandLineStartsItselfAgainBeforeTheWelcomeAndTheLicence) {
  // /AllUsers starts the copy with administrator rights before any page:
  // no one has seen the welcome or the licence yet, so the copy shows them.
  StartedProgram first(Quoted(SetupProgram()) + L" /AllUsers", Rights::StandardUser);
  const DWORD copy = CopyStartedBy(first.id());
  ASSERT_NE(copy, DWORD{0}) << "setup did not start itself again";
  const HWND wizard = WaitForWizard(copy);
  ASSERT_TRUE(wizard);
  ASSERT_TRUE(WaitForNextButton(wizard, L"&Next >"));
  EXPECT_EQ(FolderBoxText(wizard), L"") << "the copy began at the folder page";
  PressDialogButton(wizard, IDOK);  // the welcome
  ASSERT_TRUE(WaitForNextButton(wizard, L"I &Agree")) << "the copy showed no licence";
  EXPECT_TRUE(WaitUntil([&] { return LicenceText(wizard) != nullptr; }));
  PressDialogButton(wizard, IDOK);
  ASSERT_TRUE(WaitUntil([&] { return FolderBoxText(wizard) == DefaultInstallFolder().wstring(); }))
      << "not on the folder page: " << Narrow(FolderBoxText(wizard));
  ASSERT_NO_FATAL_FAILURE(InstallFromTheFolderPageWithoutRunningHoplark(wizard));
  EXPECT_EQ(first.waitForExit(), DWORD{0});
  EXPECT_TRUE(fs::exists(DefaultInstallFolder() / L"hoplark.exe"));
}

TEST_F(InstallerTest, WhileACopyOfTheOtherScopeIsInstalledTheUninstallerKeepsTheSharedSettingsWithoutAsking) {
  // Both scopes keep the settings in the one shared folder: the copy that
  // stays still uses them.
  ASSERT_NO_FATAL_FAILURE(installInBothScopes());
  WriteFile(SettingsFile(), "[General]\r\nHotKey=| X  49\r\n");
  const fs::path folder = ForMeOnly().folder;
  StartedProgram uninstaller(Quoted(folder / L"uninstall.exe") + L" _?=" + folder.wstring(), Rights::StandardUser);
  const HWND wizard = WaitForWizard(uninstaller.id());
  ASSERT_TRUE(wizard);
  PressDialogButton(wizard, IDOK);  // "Uninstall" on the confirmation page

  // The last page's button ("Close") is enabled once the work is done.
  ASSERT_TRUE(WaitUntil([&] {
    EXPECT_FALSE(SettingsQuestion(uninstaller.id()).has_value()) << "asked about settings still in use";
    return !fs::exists(folder / L"hoplark.exe") && IsWindowEnabled(GetDlgItem(wizard, IDOK));
  }));
  PressDialogButton(wizard, IDOK);
  ASSERT_EQ(uninstaller.waitForExit(), DWORD{0});
  waitUntilUninstalledFrom(folder);
  EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, kUninstallKey));
  EXPECT_TRUE(fs::exists(SettingsFile()));
  EXPECT_TRUE(MachineKeyExists(kUninstallKey));
}

// ---------------------------------------------------------------------------
// Between accounts: setup for everyone works with an administrator's rights
// where any account may have been before it.

TEST_F(InstallerTest, SetupForEveryoneRefusesADataFolderThatIsALinkOrAFileAndChangesNothing) {
  const IcaclsStub icacls;
  ASSERT_TRUE(icacls.installed());
  const fs::path target = L"C:\\HoplarkTest\\Elsewhere";
  const struct {
    DataFolderStandIn standIn;
    const char* name;
  } cases[] = {{DataFolderStandIn::File, "a file"}, {DataFolderStandIn::LinkToAFolder, "a link to a folder"}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    std::optional<LinkedFolder> link;
    if (!MakeDataFolderStandIn(row.standIn, target, link)) {
      std::cout << "[   NOTE   ] this Wine cannot put " << row.name << " there: that row did not run\n";
      continue;
    }
    EXPECT_EQ(setup(L"/S"), DWORD{2});
    EXPECT_TRUE(NothingInstalledIn(ForEveryone()));
    EXPECT_TRUE(icacls.calls().empty()) << "rights set through " << row.name;
    if (row.standIn == DataFolderStandIn::File) {
      EXPECT_EQ(ReadFile(DataFolder()), "a file in the folder's place");
    } else {
      EXPECT_EQ(ReadFile(target / L"hlk.ini"), "another folder's file");
    }
    // For the user alone, the data folder is the program's concern.
    installAsStandardUser(ForMeOnly());
    removeInstallation(ForMeOnly().folder);
    RemoveDataFolderStandIn(link);
  }
}

TEST_F(InstallerTest, TheUninstallerRemovesNoSettingsThroughALink) {
  ASSERT_EQ(setup(L"/S"), DWORD{0});
  const fs::path folder = DefaultInstallFolder();
  const fs::path target = L"C:\\HoplarkTest\\Elsewhere";
  std::optional<LinkedFolder> link;
  if (!MakeDataFolderStandIn(DataFolderStandIn::LinkToAFolder, target, link)) {
    GTEST_SKIP() << "this Wine makes no symbolic link to a folder";
  }
  WriteFile(target / L"first-start.done", "another folder's file");

  StartedProgram uninstaller(Quoted(folder / L"uninstall.exe") + L" _?=" + folder.wstring());
  const HWND wizard = WaitForWizard(uninstaller.id());
  ASSERT_TRUE(wizard);
  PressDialogButton(wizard, IDOK);  // "Uninstall" on the confirmation page
  ASSERT_TRUE(WaitUntil([&] {
    EXPECT_FALSE(SettingsQuestion(uninstaller.id()).has_value()) << "asked to remove settings through a link";
    return !fs::exists(folder / L"hoplark.exe") && IsWindowEnabled(GetDlgItem(wizard, IDOK));
  }));
  PressDialogButton(wizard, IDOK);
  ASSERT_EQ(uninstaller.waitForExit(), DWORD{0});
  EXPECT_EQ(ReadFile(target / L"hlk.ini"), "another folder's file");
  EXPECT_EQ(ReadFile(target / L"first-start.done"), "another folder's file");
  waitUntilUninstalledFrom(folder);
  RemoveDataFolderStandIn(link);
}

TEST_F(InstallerTest, SetupForEveryoneNeverAdoptsADataFolderItDidNotMake) {
  // Nothing there: setup makes the folder, and sets nothing aside.
  ASSERT_EQ(setup(L"/S"), DWORD{0});
  EXPECT_TRUE(fs::is_directory(DataFolder()));
  EXPECT_TRUE(SetAsideDataFolders().empty());
  removeInstallation(DefaultInstallFolder());
  std::error_code ignored;
  fs::remove_all(DataFolder(), ignored);

  // A folder a standard account made, with settings, a first-start record,
  // a file of its own and a link where a settings file could be: setup
  // moves it aside whole and carries over the two plain files' bytes only.
  const StartedProgram maker(L"cmd.exe /c mkdir \"" + DataFolder().wstring() + L"\"", Rights::StandardUser);
  ASSERT_TRUE(WaitUntil([&] { return fs::exists(DataFolder()); }));
  const std::string settings = "[General]\r\nHotKey=| X  50\r\n";
  WriteFile(SettingsFile(), settings);
  WriteFile(DataFolder() / L"first-start.done", "");
  WriteFile(DataFolder() / L"planted.txt", "the maker's own file");
  ASSERT_EQ(setup(L"/S"), DWORD{0});

  const auto aside = SetAsideDataFolders();
  ASSERT_EQ(aside.size(), size_t{1}) << FolderListing(DataFolder().parent_path());
  EXPECT_EQ(ReadFile(aside.front() / L"hlk.ini"), settings);
  EXPECT_EQ(ReadFile(aside.front() / L"planted.txt"), "the maker's own file");
  EXPECT_EQ(ReadFile(SettingsFile()), settings) << "the settings were not carried over";
  EXPECT_TRUE(fs::exists(DataFolder() / L"first-start.done"));
  EXPECT_FALSE(fs::exists(DataFolder() / L"planted.txt")) << "a file of the maker's own was carried over";
  // The installed Hoplark reads the settings carried over.
  startInstalledProgram();
  EXPECT_TRUE(launches());
  hoplark.reset();
}

// Another account's Hoplark holds the data folder while it reads its
// settings (no FILE_SHARE_DELETE: nothing may rename the folder meanwhile),
// over and over with short gaps: setup for everyone still moves the folder
// aside, in a gap, and makes it anew.
TEST_F(InstallerTest, SetupForEveryoneMovesAsideADataFolderThatAnotherHoplarkKeepsReading) {
  fs::create_directories(DataFolder());
  const std::string settings = "[General]\r\nHotKey=| X  50\r\n";
  WriteFile(SettingsFile(), settings);
  std::atomic<bool> done{false};
  std::atomic<int> holds{0};
  std::thread reader([&] {
    while (!done) {
      // As HeldFolder holds it, then the settings file in it.
      const HANDLE folder = CreateFileW(DataFolder().c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
      if (folder != INVALID_HANDLE_VALUE) {
        const HANDLE file = CreateFileW(SettingsFile().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        ++holds;
        Sleep(200);  // a slow read: the folder is free only between two
        if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
        CloseHandle(folder);
      }
      Sleep(2);
    }
  });
  ASSERT_TRUE(WaitUntil([&] { return holds > 0; }));
  const auto result = setup(L"/S");
  done = true;
  reader.join();
  ASSERT_EQ(result, DWORD{0}) << "setup gave up on a folder held a moment at a time";
  EXPECT_EQ(SetAsideDataFolders().size(), size_t{1}) << FolderListing(DataFolder().parent_path());
  EXPECT_EQ(ReadFile(SettingsFile()), settings) << "the settings were not carried over";
  EXPECT_TRUE(InstalledIn(ForEveryone(), DefaultInstallFolder()));
}

TEST_F(InstallerTest, SetupCarriesOverNoLinkFromADataFolderItMovesAside) {
  const fs::path elsewhere = L"C:\\HoplarkTest\\Elsewhere";
  fs::create_directories(elsewhere);
  WriteFile(elsewhere / L"secret.txt", "another account's file");
  fs::create_directories(DataFolder());
  std::optional<LinkedFolder> link;
  link.emplace(SettingsFile(), elsewhere / L"secret.txt");
  if (!link->made()) GTEST_SKIP() << "this Wine shows no link to a file as a reparse point";
  ASSERT_EQ(setup(L"/S"), DWORD{0});
  ASSERT_EQ(SetAsideDataFolders().size(), size_t{1});
  EXPECT_FALSE(fs::exists(SettingsFile())) << "the bytes of the file a link points to were carried over";
  EXPECT_EQ(ReadFile(elsewhere / L"secret.txt"), "another account's file");
  link.reset();
}

TEST_F(InstallerTest, SetupForEveryoneRefusesAFolderWhereOtherFilesLieBesideHoplark) {
  // A library planted beside hoplark.exe would be loaded in every account.
  // For the user alone the folder is the user's own, as before.
  const struct {
    InstallScope scope;
    DWORD exitCode;
  } cases[] = {{ForEveryone(), 2}, {ForMeOnly(), 0}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.scope.name);
    WriteFile(kChosenFolder / L"hoplark.exe", "an earlier copy");
    WriteFile(kChosenFolder / L"VERSION.dll", "planted");
    EXPECT_EQ(setup(L"/S " + row.scope.option + L" /D=" + kChosenFolder.wstring(), Rights::StandardUser),
              row.exitCode);
    EXPECT_EQ(ReadFile(kChosenFolder / L"hoplark.exe") == "an earlier copy", row.exitCode != 0);
    EXPECT_EQ(RegistryKeyExists(row.scope.root, kUninstallKey), row.exitCode == 0);
    removeInstallation(kChosenFolder);
  }
}

TEST_F(InstallerTest, SetupForEveryoneRefusesAnExistingFolderThatAStandardAccountOwns) {
  const StartedProgram maker(L"cmd.exe /c mkdir \"" + kChosenFolder.wstring() + L"\"", Rights::StandardUser);
  ASSERT_TRUE(WaitUntil([&] { return fs::exists(kChosenFolder); }));
  // Setup accepts a folder of Administrators, SYSTEM, TrustedInstaller or of
  // the account it runs as: where Wine makes a standard user's folder the
  // same owner as one of this program's, only Windows can show the refusal.
  const fs::path own = L"C:\\HoplarkTest\\Own";
  fs::create_directories(own);
  const std::wstring owner = OwnerOf(kChosenFolder), ownersOwn = OwnerOf(own);
  fs::remove(own);
  if (owner.empty() || owner == ownersOwn || owner == L"S-1-5-32-544" || owner == L"S-1-5-18") {
    GTEST_SKIP() << "Wine gave a standard user's folder the owner " << Narrow(owner) << ", as one of setup's";
  }
  EXPECT_EQ(setup(L"/S /D=" + kChosenFolder.wstring()), DWORD{2});
  EXPECT_FALSE(fs::exists(kChosenFolder / L"hoplark.exe"));
  EXPECT_FALSE(MachineKeyExists(kUninstallKey));
}

TEST_F(InstallerTest, SetupForEveryoneRefusesAFolderUnderAParentThatIsALink) {
  // Whoever made the link may point it elsewhere later, and the Run value
  // would start what lies there. (Owners and rights of the parents, which
  // Wine does not keep, are judged in ParentRightsTest.) For the user alone
  // the folder is the user's own, as before.
  const fs::path elsewhere = L"C:\\HoplarkTest\\Elsewhere";
  fs::create_directories(elsewhere);
  const LinkedFolder link(L"C:\\HoplarkTest\\Linked", elsewhere);
  ASSERT_TRUE(link.made());
  const fs::path folder = L"C:\\HoplarkTest\\Linked\\Hoplark";
  EXPECT_EQ(setup(L"/S /D=" + folder.wstring()), DWORD{2});
  EXPECT_FALSE(fs::exists(elsewhere / L"Hoplark")) << "installed through the link";
  EXPECT_TRUE(NothingInstalledIn(ForEveryone()));
  EXPECT_EQ(setup(L"/S /CurrentUser /D=" + folder.wstring(), Rights::StandardUser), DWORD{0});
  removeInstallation(folder);
}

TEST_F(InstallerTest, SetupForEveryoneRefusesACopyInTheHiveOfAnotherSignedInAccount) {
  const OtherAccountsHive other;
  if (!other.made()) GTEST_SKIP() << "no key can be made in HKEY_USERS here";
  const std::wstring otherFolder = L"C:\\Users\\other\\AppData\\Local\\Programs\\Hoplark";
  ASSERT_TRUE(other.setInstallLocation(otherFolder));
  EXPECT_EQ(setup(L"/S /AllUsers"), DWORD{3});
  EXPECT_TRUE(NothingInstalledIn(ForEveryone()));
  // For the user alone, another account's copy is no rival.
  installAsStandardUser(ForMeOnly());
}

}  // namespace
}  // namespace hoplark::e2e
