// The updater's whole loop: an installed Hoplark, the real k-renew.exe (the
// test variant, built with the test key and signed with the test
// certificate), and release sites served on loopback ports
// (make_update_fixtures.py says what each holds).
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hoplark_update_settings.h"
#include "hoplark_version.h"
#include "loop_fixtures.h"
#include "support/about_window.h"
#include "support/browser_stub.h"
#include "support/desktop.h"
#include "support/file_content.h"
#include "support/hoplark_process.h"
#include "support/process_inspection.h"
#include "support/program_folders.h"
#include "support/registry_values.h"
#include "support/setup_program.h"
#include "support/text.h"
#include "support/tray_menu.h"
#include "support/wait.h"
#include "updater_window.h"

namespace hoplark::e2e {

// For GoogleTest's messages: the scope by its name.
void PrintTo(const InstallScope& scope, std::ostream* out) { *out << scope.name; }

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kInstalledVersion = HOPLARK_VERSION_TEXT;
constexpr const wchar_t* kSettings = L"[General]\r\nHotKey=| X  49\r\n";
// Where the updater keeps the serial it accepted last, in both roots.
constexpr const wchar_t* kAcceptedSerialsKey = L"Software\\Hoplark\\Update";

std::wstring Quoted(const fs::path& path) { return L"\"" + path.wstring() + L"\""; }

// What Hoplark hands the updater, with another web-site base.
std::wstring UpdaterParameters(const std::string& base) {
  return Widen(std::string(HOPLARK_UPDATER_TOKEN) + " | " + base + "/hlk/update/v" +
               std::to_string(HOPLARK_VERSION_MAJOR) + ".rtf | " + kInstalledVersion + " | Hoplark");
}

std::wstring KeptText() {
  return L"Nothing was changed; Hoplark " + Widen(kInstalledVersion) + L" is still installed.";
}

// Every file under a folder, by its path inside it, with its bytes.
std::map<std::wstring, std::string> FolderContents(const fs::path& folder) {
  std::map<std::wstring, std::string> files;
  std::error_code ignored;
  for (const auto& entry : fs::recursive_directory_iterator(folder, ignored)) {
    if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).wstring()] = ReadFile(entry.path());
  }
  return files;
}

// The names directly in a folder (nothing when it is not there).
std::vector<std::wstring> NamesIn(const fs::path& folder) {
  std::vector<std::wstring> names;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(folder, ignored)) names.push_back(entry.path().filename());
  return names;
}

fs::path LocalAppData() {
  wchar_t path[MAX_PATH] = {};
  GetEnvironmentVariableW(L"LOCALAPPDATA", path, MAX_PATH);
  return path;
}

// Where a download of the setup program may go: the user's folder, or a
// fresh folder in ProgramData when the updater counts as elevated.
struct DownloadPlaces {
  std::vector<std::wstring> userUpdateFolder = NamesIn(LocalAppData() / L"Hoplark" / L"Update");
  std::vector<std::wstring> programData = NamesIn(L"C:\\ProgramData");
  bool operator==(const DownloadPlaces&) const = default;
};

fs::path ImageOf(DWORD processId) {
  const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
  if (!process) return {};
  wchar_t path[MAX_PATH] = {};
  DWORD size = MAX_PATH;
  const bool read = QueryFullProcessImageNameW(process, 0, path, &size);
  CloseHandle(process);
  return read ? fs::path(path) : fs::path();
}

bool Contains(const std::vector<std::wstring>& texts, const std::wstring& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

bool SameFolder(const fs::path& a, const fs::path& b) {
  return _wcsicmp(a.lexically_normal().wstring().c_str(), b.lexically_normal().wstring().c_str()) == 0;
}

// The running Hoplarks whose program file is in `folder`.
std::vector<DWORD> HoplarksIn(const fs::path& folder) {
  std::vector<DWORD> found;
  for (const DWORD id : ProcessesNamed(L"hoplark.exe")) {
    if (SameFolder(ImageOf(id).parent_path(), folder)) found.push_back(id);
  }
  return found;
}

// A file's version as its version resource gives it, MAJOR.MINOR.PATCH in
// the program's own layout (the patch is the fourth number).
std::string FileVersion(const fs::path& file) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
  if (size == 0) return {};
  std::vector<char> block(size);
  VS_FIXEDFILEINFO* info = nullptr;
  UINT infoSize = 0;
  if (!GetFileVersionInfoW(file.c_str(), 0, size, block.data()) ||
      !VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&info), &infoSize) || !info) {
    return {};
  }
  return std::to_string(HIWORD(info->dwFileVersionMS)) + "." + std::to_string(LOWORD(info->dwFileVersionMS)) + "." +
         std::to_string(LOWORD(info->dwFileVersionLS));
}

// Ends a process that a test run left behind (an updater whose window a
// failed case never closed).
void EndProcess(DWORD processId) {
  const HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, processId);
  if (!process) return;
  TerminateProcess(process, 1);
  WaitForSingleObject(process, 5000);
  CloseHandle(process);
}

bool WaitForProcessEnd(DWORD processId, std::chrono::milliseconds limit) {
  const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, processId);
  if (!process) return true;  // already gone
  const bool ended = WaitForSingleObject(process, static_cast<DWORD>(limit.count())) == WAIT_OBJECT_0;
  CloseHandle(process);
  return ended;
}

class UpdateLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoopFixturesGiven()) << "no --fixtures= or --sites= given";
    endLeftovers();
    for (const fs::path& folder : {ForEveryone().folder, ForMeOnly().folder}) {
      ASSERT_TRUE(WaitUntil([&] {
        RemoveInstallation(folder);
        return !fs::exists(folder);
      })) << "left behind: " << Narrow(folder.wstring());
    }
    std::error_code ignored;
    fs::remove_all(DataFolder(), ignored);
    // Each case starts as a machine where no updater has run.
    DeleteRegistryKey(HKEY_CURRENT_USER, kAcceptedSerialsKey);
    DeleteRegistryKey(HKEY_LOCAL_MACHINE, kAcceptedSerialsKey);
    BrowserStub::ClearLog();
  }
  void TearDown() override {
    hoplark.reset();
    endLeftovers();
    RemoveInstallation(ForEveryone().folder);
    RemoveInstallation(ForMeOnly().folder);
  }
  static void endLeftovers() {
    for (const DWORD id : ProcessesNamed(L"k-renew.exe")) EndProcess(id);
    for (const DWORD id : ProcessesNamed(L"hoplark.exe")) {
      HoplarkProcess left(id);  // closed as the system would, once start-up no longer holds messages
      left.waitUntilReady();
    }
  }

  // A silent install of `scope` with the test updater in place of the
  // shipped one (which has no key), and the default hotkey's settings.
  void install(const InstallScope& scope) {
    const auto rights = scope.root == HKEY_CURRENT_USER ? Rights::StandardUser : Rights::Inherited;
    ASSERT_EQ(RunCommandLine(Quoted(SetupProgram()) + L" /S " + scope.option, 60s, rights), DWORD{0}) << scope.name;
    folder = scope.folder;
    ASSERT_TRUE(fs::copy_file(TestUpdater(), folder / L"k-renew.exe", fs::copy_options::overwrite_existing));
    WriteFile(SettingsFile(), Narrow(kSettings));
  }
  // k-renew started as Hoplark starts it, with a loopback base.
  std::unique_ptr<StartedProgram> startUpdater(const std::string& base) const {
    return std::make_unique<StartedProgram>(Quoted(folder / L"k-renew.exe") + L" " + UpdaterParameters(base));
  }
  // The updater's window on its offer.
  std::optional<UpdaterWindow> waitForOffer() const {
    auto window = UpdaterWindow::WaitForIt();
    if (!window) {
      ADD_FAILURE() << "no updater window";
      return std::nullopt;
    }
    const std::wstring offer = L"Hoplark " + Widen(NewerVersion()) + L" is available. You have Hoplark " +
                               Widen(kInstalledVersion) + L".";
    if (!window->waitUntilItSays(offer)) {
      ADD_FAILURE() << "no offer; " << window->describe();
      return std::nullopt;
    }
    return window;
  }
  // The Hoplark that the updater (or setup) started in the install folder,
  // once it answers.
  void expectHoplarkRunningAgain() {
    std::vector<DWORD> running;
    ASSERT_TRUE(WaitUntil([&] { return (running = HoplarksIn(folder)).size() == 1; }, 30s))
        << running.size() << " Hoplarks run from the install folder";
    hoplark = std::make_unique<HoplarkProcess>(running.front());
    EXPECT_TRUE(hoplark->waitUntilReady());
  }
  bool hotkeyOpens(const std::wstring& address) const {
    const auto before = BrowserStub::Addresses().size();
    SetClipboardText(address);
    PressKeys({VK_CONTROL, '1'});
    return WaitUntil([&] { return BrowserStub::Addresses().size() == before + 1; }) &&
           BrowserStub::Addresses().back() == "http://" + Narrow(address);
  }
  // Closes the last page and waits for the updater to end.
  static void closeAndWaitForTheEnd(const UpdaterWindow& window) {
    ASSERT_TRUE(window.click(L"&Close")) << window.describe();
    EXPECT_TRUE(WaitForProcessEnd(window.processId(), 15s)) << "the updater did not end";
  }

  fs::path folder;
  std::unique_ptr<HoplarkProcess> hoplark;
};

// From the tray menu of an installed Hoplark, in each scope. The tray's
// start names the build's own web-site base; the ctest maps its host name
// to a loopback server for this program alone (run_update_loop.sh).
class UpdateFromTheTrayMenu : public UpdateLoopTest, public ::testing::WithParamInterface<InstallScope> {};

TEST_P(UpdateFromTheTrayMenu, EnterInstallsTheNewerReleaseAndHoplarkRunsAgainWithItsSettingsAndHotkey) {
  ASSERT_NO_FATAL_FAILURE(install(GetParam()));
  const std::string settingsBefore = ReadFile(SettingsFile());
  {
    HoplarkProcess old(folder / L"hoplark.exe");
    ASSERT_TRUE(WaitUntilStartUpIsOver(old));
    ASSERT_TRUE(ChooseTrayMenuItem(old.id(), host::MenuCommand::CheckForUpdates));
    ASSERT_TRUE(old.waitForExit()) << "Hoplark did not end for the updater";
  }
  const auto window = waitForOffer();
  ASSERT_TRUE(window);
  EXPECT_NE(window->notes().find(L"Hoplark " + Widen(NewerVersion())), std::wstring::npos)
      << "the verified notes: " << Narrow(window->notes());
  ASSERT_TRUE(window->pressEnter());

  ASSERT_TRUE(window->waitUntilItSays(L"Hoplark " + Widen(NewerVersion()) + L" is installed.")) << window->describe();
  EXPECT_EQ(FileVersion(folder / L"hoplark.exe"), NewerVersion());
  EXPECT_TRUE(ReadFile(folder / L"hoplark.exe") == ReadFile(NewerProgramFolder() / L"hoplark.exe"));
  ASSERT_NO_FATAL_FAILURE(expectHoplarkRunningAgain());
  // The new Hoplark's splash shows the version it reads from its own
  // version resource; once the splash has gone, start-up is over.
  const std::wstring versionText = L"Version " + Widen(NewerVersion());
  bool splashShowedIt = false;
  ASSERT_TRUE(WaitUntil([&] {
    for (const HWND splash : AboutWindows(hoplark->id())) splashShowedIt |= Contains(VisibleLabelTexts(splash), versionText);
    return splashShowedIt;
  })) << "the splash did not show " << Narrow(versionText);
  ASSERT_TRUE(WaitUntil([&] { return AboutWindows(hoplark->id()).empty(); })) << "the splash stayed";
  ASSERT_NO_FATAL_FAILURE(closeAndWaitForTheEnd(*window));

  EXPECT_EQ(ReadFile(SettingsFile()), settingsBefore) << "the settings file changed";
  EXPECT_TRUE(hotkeyOpens(L"example.com/updated")) << "the hotkey does not reach the browser";
  ASSERT_TRUE(ChooseTrayMenuItem(hoplark->id(), host::MenuCommand::About));
  HWND about = nullptr;
  EXPECT_TRUE(WaitUntil([&] {
    for (const HWND window : AboutWindows(hoplark->id())) {
      if (ButtonWithText(window, L"&Ok") && Contains(VisibleLabelTexts(window), versionText)) about = window;
    }
    return about != nullptr;
  })) << "the About window does not show " << Narrow(versionText);
  if (about) {
    PostMessageW(ButtonWithText(about, L"&Ok"), BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(about); }));
  }
}

INSTANTIATE_TEST_SUITE_P(InEachScope, UpdateFromTheTrayMenu, ::testing::Values(ForEveryone(), ForMeOnly()),
                         [](const auto& info) {
                           return std::string(info.param.root == HKEY_LOCAL_MACHINE ? "ForEveryone" : "ForTheUserAlone");
                         });

// k-renew started directly with a loopback base, for the user alone.
class UpdateRun : public UpdateLoopTest {
 protected:
  void SetUp() override {
    UpdateLoopTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(install(ForMeOnly()));
    installed = FolderContents(folder);
    noDownload = DownloadPlaces();
  }
  // The install folder as setup left it, and no download kept (a folder
  // emptied by a process may stay a moment after it ends).
  void expectNothingChanged() const {
    EXPECT_TRUE(FolderContents(folder) == installed) << "the install folder changed";
    EXPECT_EQ(FileVersion(folder / L"hoplark.exe"), kInstalledVersion);
    EXPECT_TRUE(WaitUntil([&] { return DownloadPlaces() == noDownload; })) << "a download was left behind";
  }

  std::map<std::wstring, std::string> installed;
  DownloadPlaces noDownload;
};

TEST_F(UpdateRun, AnUpToDateHoplarkIsToldSoAndRunsAgain) {
  const auto updater = startUpdater(SiteBase("up-to-date"));
  const auto window = UpdaterWindow::WaitForIt();
  ASSERT_TRUE(window);
  ASSERT_TRUE(window->waitUntilItSays(L"Hoplark " + Widen(kInstalledVersion) + L" is up to date."))
      << window->describe();
  ASSERT_NO_FATAL_FAILURE(expectHoplarkRunningAgain());
  // The Hoplark started again shows its splash (about 3 s) over the last
  // page without taking the foreground: the keyboard stays with the page,
  // which is in front again once the splash has gone.
  const auto foregroundProcess = [] {
    DWORD id = 0;
    GetWindowThreadProcessId(GetForegroundWindow(), &id);
    return id;
  };
  bool foregroundLeft = false;
  ASSERT_TRUE(WaitUntil([&] {
    foregroundLeft |= foregroundProcess() != window->processId();
    return AboutWindows(hoplark->id()).empty();
  })) << "the splash stayed";
  EXPECT_FALSE(foregroundLeft) << "the splash took the foreground from the last page";
  RECT page{};
  GetWindowRect(window->window(), &page);
  const POINT centre{(page.left + page.right) / 2, (page.top + page.bottom) / 2};
  EXPECT_EQ(GetAncestor(WindowFromPoint(centre), GA_ROOT), window->window())
      << "the last page is behind another window";
  ASSERT_NO_FATAL_FAILURE(closeAndWaitForTheEnd(*window));
  expectNothingChanged();
}

TEST_F(UpdateRun, CancelDuringTheDownloadLeavesNoDownloadAndHoplarkRunsAgain) {
  const auto updater = startUpdater(SiteBase("slow"));
  const auto window = waitForOffer();
  ASSERT_TRUE(window);
  ASSERT_TRUE(window->click(L"&Install now"));
  ASSERT_TRUE(window->waitUntilItSays(L"Downloading the new release of Hoplark")) << window->describe();
  // The server sends the setup a byte at a time: Cancel comes mid-download.
  ASSERT_TRUE(WaitUntil([&] { return !(DownloadPlaces() == noDownload); })) << "no download began";
  ASSERT_TRUE(window->click(L"Cancel"));

  EXPECT_TRUE(updater->waitForExit(30s).has_value()) << "the updater did not end after Cancel";
  ASSERT_NO_FATAL_FAILURE(expectHoplarkRunningAgain());
  expectNothingChanged();
}

TEST_F(UpdateRun, AnOlderSerialThanOneAcceptedBeforeIsRefused) {
  {
    const auto updater = startUpdater(SiteBase("higher"));
    const auto window = waitForOffer();
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->click(L"&Not now"));
    ASSERT_TRUE(updater->waitForExit(15s).has_value()) << "the updater did not end after Not now";
  }
  ASSERT_NO_FATAL_FAILURE(expectHoplarkRunningAgain());
  hoplark.reset();

  const auto updater = startUpdater(SiteBase("lower"));
  const auto window = UpdaterWindow::WaitForIt();
  ASSERT_TRUE(window);
  ASSERT_TRUE(window->waitUntilItSays(L"the update information is older than information this computer has seen"))
      << window->describe();
  EXPECT_TRUE(window->says(KeptText())) << window->describe();
  ASSERT_NO_FATAL_FAILURE(expectHoplarkRunningAgain());
  ASSERT_NO_FATAL_FAILURE(closeAndWaitForTheEnd(*window));
  expectNothingChanged();
}

TEST_F(UpdateRun, AnHttpsBaseOnLocalhostWithTheTestAuthorityTrustedGivesTheOffer) {
  const auto updater = startUpdater(SiteBase("https"));
  const auto window = waitForOffer();
  ASSERT_TRUE(window);
  EXPECT_NE(window->notes().find(L"Hoplark " + Widen(NewerVersion())), std::wstring::npos);
  ASSERT_TRUE(window->click(L"&Not now"));
  ASSERT_TRUE(updater->waitForExit(15s).has_value());
  ASSERT_NO_FATAL_FAILURE(expectHoplarkRunningAgain());
  expectNothingChanged();
}

// Each way the update is refused: its text, what was kept, nothing changed,
// and the old Hoplark running again.
struct Refusal {
  const char* name;
  const char* site;
  bool afterInstallNow;  // refused only once the setup program is downloaded
  const wchar_t* text;
};

class UpdateRefused : public UpdateRun, public ::testing::WithParamInterface<Refusal> {};

TEST_P(UpdateRefused, WithItsTextNothingChangedAndTheOldHoplarkRunsAgain) {
  const Refusal& refusal = GetParam();
  const auto updater = startUpdater(SiteBase(refusal.site));
  std::optional<UpdaterWindow> window;
  if (refusal.afterInstallNow) {
    window = waitForOffer();
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->click(L"&Install now"));
  } else {
    window = UpdaterWindow::WaitForIt();
    ASSERT_TRUE(window);
  }
  ASSERT_TRUE(window->waitUntilItSays(refusal.text)) << window->describe();
  EXPECT_TRUE(window->says(KeptText())) << window->describe();
  EXPECT_TRUE(window->notes().empty()) << "notes shown with a refusal";
  ASSERT_NO_FATAL_FAILURE(expectHoplarkRunningAgain());
  ASSERT_NO_FATAL_FAILURE(closeAndWaitForTheEnd(*window));
  expectNothingChanged();
}

constexpr const wchar_t* kNotSigned = L"The update information is not signed by the makers of Hoplark";
constexpr const wchar_t* kUnreachable = L"Hoplark Update could not reach the Hoplark web site.";

INSTANTIATE_TEST_SUITE_P(
    EachWay, UpdateRefused,
    ::testing::Values(
        Refusal{"AFlippedByteInTheManifest", "manifest-flipped", false, kNotSigned},
        Refusal{"AManifestSignedByAnotherKey", "other-key", false, kNotSigned},
        Refusal{"AnExpiredManifest", "expired", false,
                L"Couldn't confirm this is the newest release: the update information has expired."},
        Refusal{"AFlippedByteInTheNotes", "notes-flipped", false,
                L"The update notes do not match the signed update information"},
        Refusal{"AFlippedByteInTheSetup", "setup-flipped", true,
                L"The downloaded setup program does not match the signed update information"},
        Refusal{"ASetupSignedByAnotherCertificate", "other-signer", true,
                L"The downloaded setup program is not signed by the makers of Hoplark"},
        Refusal{"Offline", "offline", false, kUnreachable},
        Refusal{"AnHttpsServerNoTrustedAuthorityIssued", "https-untrusted", false, kUnreachable},
        Refusal{"AnHttpsCertificateForAnotherName", "https-wrong-name", false, kUnreachable}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hoplark::e2e
