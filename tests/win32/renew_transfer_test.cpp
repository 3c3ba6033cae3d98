// The updater's transfers, download and signer check under Wine, against
// tests/tools/site_server.py on loopback ports (renew_transfer_tests.sh
// starts it and passes the ports and the site's folder).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/renew/authenticode_signer.h"
#include "platform/win32/renew/bcrypt_digest.h"
#include "platform/win32/renew/cancel_signal.h"
#include "platform/win32/renew/download_folder.h"
#include "platform/win32/renew/setup_download.h"
#include "platform/win32/renew/winhttp_site_reader.h"
#include "platform/win32/toolkit/handles.h"
#include "platform/win32/toolkit/windows_api.h"

#include <shlobj.h>

namespace hoplark::platform::win32 {
namespace {

using renew::FetchStatus;
using namespace std::chrono_literals;

struct Site {
  std::string httpPort, httpsPort, untrustedPort, closedPort;
  std::wstring folder, signedUpdater, unsignedUpdater, untrustedUpdater, flippedUpdater;
  std::string http() const { return "http://127.0.0.1:" + httpPort; }
  std::string https() const { return "https://localhost:" + httpsPort; }
};
Site gSite;

std::string FileBytes(const std::wstring& name) {
  std::ifstream in(std::filesystem::path(gSite.folder + L"\\" + name), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const char* Name(FetchStatus status) {
  switch (status) {
    case FetchStatus::Done: return "Done";
    case FetchStatus::Offline: return "Offline";
    case FetchStatus::NotFound: return "NotFound";
    case FetchStatus::TooLarge: return "TooLarge";
    case FetchStatus::Cancelled: return "Cancelled";
  }
  return "?";
}

// Waits for `done` with a deadline far beyond any prompt answer, and far
// short of what the server's slow and stalled bodies take.
template <typename T>
bool EndsInTime(std::future<T>& done) {
  return done.wait_for(20s) == std::future_status::ready;
}

TEST(CancelSignalTest, IsSetOnceAndForAllFromAnyThread) {
  CancelSignal cancel;
  EXPECT_FALSE(cancel.cancelled());
  EXPECT_EQ(WaitForSingleObject(cancel.event(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
  std::thread([&] { cancel.cancel(); }).join();
  EXPECT_TRUE(cancel.cancelled());
  EXPECT_EQ(WaitForSingleObject(cancel.event(), 0), WAIT_OBJECT_0);
  EXPECT_TRUE(cancel.cancelled());  // manual reset: still set
}

TEST(Sha256Test, MatchesKnownDigestsWholeOrInPieces) {
  BcryptContentDigest digest;
  EXPECT_EQ(digest.sha256(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(digest.sha256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  const std::string long_(1'000'000, 'a');
  EXPECT_EQ(digest.sha256(long_), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
  Sha256 pieces;
  for (std::size_t at = 0, piece = 1; at < long_.size(); at += piece, piece = piece * 3 + 1) {
    pieces.add(std::string_view(long_).substr(at, piece));
  }
  EXPECT_EQ(pieces.finish(), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
  EXPECT_FALSE(pieces.ok());
  EXPECT_EQ(pieces.finish(), "");  // once only
}

struct FetchCase {
  const char* path;
  std::size_t largest;
  FetchStatus expected;
};

TEST(SiteReaderTest, ReadsFilesAndTellsWhyOthersFail) {
  const auto small = FileBytes(L"small.txt");
  const auto big = FileBytes(L"big.bin");
  ASSERT_FALSE(small.empty());
  const std::vector<FetchCase> cases{
      {"/small.txt", 1024, FetchStatus::Done},
      {"/small.txt", small.size(), FetchStatus::Done},  // exactly the limit
      {"/small.txt", SIZE_MAX, FetchStatus::Done},
      {"/big.bin", big.size(), FetchStatus::Done},
      {"/missing.txt", 1024, FetchStatus::NotFound},
      {"/status/410/small.txt", 1024, FetchStatus::NotFound},
      {"/status/403/small.txt", 1024, FetchStatus::NotFound},
      {"/status/500/small.txt", 1024, FetchStatus::Offline},
      {"/status/503/small.txt", 1024, FetchStatus::Offline},
      {"/status/407/small.txt", 1024, FetchStatus::Offline},
      {"/drop/small.txt", 1024, FetchStatus::Offline},
      // Longer than allowed: declared up front, or found while reading.
      {"/small.txt", small.size() - 1, FetchStatus::TooLarge},
      {"/big.bin", big.size() - 1, FetchStatus::TooLarge},
      {"/no-length/big.bin", big.size() - 1, FetchStatus::TooLarge},
      // A body that never comes: only its declared length can refuse it.
      {"/stall/big.bin", big.size() - 1, FetchStatus::TooLarge},
      // A body cut off before its declared length is not a whole file.
      {"/lie-long/small.txt", 1024, FetchStatus::Offline},
      // Redirects: within the site followed, elsewhere (another host name
      // for the same port) or for ever refused.
      {"/redirect-same/small.txt", 1024, FetchStatus::Done},
      {"/redirect-relative/small.txt", 1024, FetchStatus::Done},
      {"/redirect-same/redirect-relative/small.txt", 1024, FetchStatus::Done},
      {"/redirect-other/small.txt", 1024, FetchStatus::NotFound},
      {"/redirect-loop/small.txt", 1024, FetchStatus::NotFound},
  };
  CancelSignal cancel;
  WinHttpSiteReader reader(cancel);
  for (const auto& row : cases) {
    SCOPED_TRACE(std::string(row.path) + " up to " + std::to_string(row.largest) + " bytes");
    const auto fetched = reader.fetch(gSite.http() + row.path, row.largest);
    EXPECT_STREQ(Name(fetched.status), Name(row.expected));
    // The log gets the site's status when it was not 200.
    if (const std::string path = row.path; path.starts_with("/status/")) {
      EXPECT_EQ(fetched.detail, "HTTP status " + path.substr(8, 3));
    } else if (path == "/missing.txt" || path == "/redirect-other/small.txt") {
      EXPECT_EQ(fetched.detail, path == "/missing.txt" ? "HTTP status 404" : "HTTP status 302");
    }
    if (row.expected == FetchStatus::Done) {
      EXPECT_EQ(fetched.bytes, std::string(row.path).find("big") != std::string::npos ? big : small);
    } else {
      EXPECT_TRUE(fetched.bytes.empty());
    }
  }
}

TEST(SiteReaderTest, AServerThatDeclaresLessThanItSendsGivesNoMoreThanItDeclared) {
  // WinHTTP reads no further than the declared length: what arrives is cut
  // short (and then fails its signature), never longer than allowed.
  const auto big = FileBytes(L"big.bin");
  CancelSignal cancel;
  WinHttpSiteReader reader(cancel);
  const auto fetched = reader.fetch(gSite.http() + "/lie-short/big.bin", big.size() / 2 + 10);
  ASSERT_STREQ(Name(fetched.status), "Done");
  EXPECT_EQ(fetched.bytes, big.substr(0, big.size() / 2));
}

TEST(SiteReaderTest, UnreachableSitesAndOtherAddressesAreNotRead) {
  CancelSignal cancel;
  WinHttpSiteReader reader(cancel);
  const auto closed = reader.fetch("http://127.0.0.1:" + gSite.closedPort + "/small.txt", 1024);
  EXPECT_STREQ(Name(closed.status), "Offline");
  // The log gets the system's reason (12029: the connection was refused).
  EXPECT_TRUE(closed.detail.starts_with("WinHTTP error 120")) << closed.detail;
  EXPECT_STREQ(Name(reader.fetch("http://hoplark-test.invalid/small.txt", 1024).status), "Offline");
  for (const char* address : {"ftp://127.0.0.1/small.txt", "file:///C:/windows/win.ini", "", "not an address"}) {
    SCOPED_TRACE(address);
    EXPECT_STREQ(Name(reader.fetch(address, 1024).status), "NotFound");
  }
}

TEST(SiteReaderTest, HttpsNeedsACertificateTheMachineTrusts) {
  const auto small = FileBytes(L"small.txt");
  CancelSignal cancel;
  WinHttpSiteReader reader(cancel);
  const auto trusted = reader.fetch(gSite.https() + "/small.txt", 1024);
  ASSERT_STREQ(Name(trusted.status), "Done");
  EXPECT_EQ(trusted.bytes, small);
  EXPECT_STREQ(Name(reader.fetch(gSite.https() + "/redirect-same/small.txt", 1024).status), "Done");
  // Self-signed, never trusted.
  EXPECT_STREQ(Name(reader.fetch("https://localhost:" + gSite.untrustedPort + "/small.txt", 1024).status), "Offline");
  // The certificate names localhost, not the address.
  EXPECT_STREQ(Name(reader.fetch("https://127.0.0.1:" + gSite.httpsPort + "/small.txt", 1024).status), "Offline");
  // https to the http port: no TLS answer.
  EXPECT_STREQ(Name(reader.fetch("https://localhost:" + gSite.httpPort + "/small.txt", 1024).status), "Offline");
}

TEST(SiteReaderTest, ACancelFromAnotherThreadEndsTheFetchPromptly) {
  for (const char* path : {"/stall/big.bin", "/slow/big.bin"}) {
    SCOPED_TRACE(path);
    CancelSignal cancel;
    WinHttpSiteReader reader(cancel);
    auto fetched = std::async(std::launch::async, [&] { return reader.fetch(gSite.http() + path, 1 << 20); });
    // Whether it waits for the answer or the body then, it ends at once.
    ASSERT_EQ(fetched.wait_for(300ms), std::future_status::timeout) << "the server answered at once";
    std::thread([&] { cancel.cancel(); }).join();
    ASSERT_TRUE(EndsInTime(fetched));
    EXPECT_STREQ(Name(fetched.get().status), "Cancelled");
  }
  // Once cancelled, nothing more is read.
  CancelSignal cancel;
  cancel.cancel();
  WinHttpSiteReader reader(cancel);
  EXPECT_STREQ(Name(reader.fetch(gSite.http() + "/small.txt", 1024).status), "Cancelled");
}

// The download folders that exist now, in the place this process uses.
std::set<std::wstring> DownloadFolders() {
  std::set<std::wstring> found;
  for (const auto id : {FOLDERID_ProgramData, FOLDERID_LocalAppData}) {
    PWSTR root = nullptr;
    if (FAILED(SHGetKnownFolderPath(id, 0, nullptr, &root))) continue;
    std::wstring pattern = root;
    CoTaskMemFree(root);
    pattern += id == FOLDERID_ProgramData ? L"\\Hoplark-Update-*" : L"\\Hoplark\\Update\\*";
    WIN32_FIND_DATAW entry{};
    const UniqueFind search(FindFirstFileW(pattern.c_str(), &entry));
    if (search.get() == INVALID_HANDLE_VALUE) continue;
    do {
      if (entry.cFileName[0] != L'.') found.insert(pattern + L"|" + entry.cFileName);
    } while (FindNextFileW(search.get(), &entry));
  }
  return found;
}

bool RunsOnWine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::wstring FolderOf(const std::wstring& file) { return file.substr(0, file.rfind(L'\\')); }

class SetupDownloadTest : public testing::Test {
 protected:
  void SetUp() override { before_ = DownloadFolders(); }
  void TearDown() override { EXPECT_EQ(DownloadFolders(), before_) << "a download folder was left behind"; }

  std::set<std::wstring> before_;
};

TEST_F(SetupDownloadTest, DownloadsExactlyTheServedFileAndHoldsItUntilDiscarded) {
  const auto big = FileBytes(L"big.bin");
  CancelSignal cancel;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> progress;
  SetupDownload setup(cancel, [&](std::uint64_t received, std::uint64_t total) { progress.emplace_back(received, total); },
                      gSite.unsignedUpdater);
  const auto downloaded = setup.download(gSite.http() + "/big.bin", big.size());
  ASSERT_STREQ(Name(downloaded.status), "Done");
  EXPECT_EQ(downloaded.size, big.size());
  EXPECT_EQ(downloaded.sha256, BcryptContentDigest().sha256(big));
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back(), std::make_pair(std::uint64_t{big.size()}, std::uint64_t{big.size()}));
  for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_LT(progress[i - 1].first, progress[i].first);

  const auto file = setup.heldFile();
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(DownloadFolders().size(), before_.size() + 1);
  // While held, nobody writes, replaces or deletes it; reading is allowed.
  const UniqueHandle writer(CreateFileW(file.c_str(), GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                        0, nullptr));
  EXPECT_EQ(writer.get(), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  EXPECT_FALSE(DeleteFileW(file.c_str()));
  EXPECT_FALSE(MoveFileW(file.c_str(), (file + L".moved").c_str()));
  {
    const UniqueHandle reader(
        CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    EXPECT_NE(reader.get(), INVALID_HANDLE_VALUE);
    std::ifstream in(std::filesystem::path(file), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), big);
  }

  setup.discard();
  EXPECT_TRUE(setup.heldFile().empty());
  EXPECT_FALSE(Exists(file));
  EXPECT_FALSE(Exists(FolderOf(file)));
}

TEST_F(SetupDownloadTest, ABodyOtherThanTheExactSizeOrAFailedOneLeavesNothing) {
  const auto big = FileBytes(L"big.bin");
  const std::vector<FetchCase> cases{
      {"/big.bin", big.size() - 1, FetchStatus::TooLarge},            // declared one byte more
      {"/stall/big.bin", big.size() - 1, FetchStatus::TooLarge},      // declared, never sent
      {"/no-length/big.bin", big.size() - 1, FetchStatus::TooLarge},  // one byte more arrives
      {"/lie-short/big.bin", big.size() / 2 - 1, FetchStatus::TooLarge},
      {"/missing.bin", big.size(), FetchStatus::NotFound},
      {"/redirect-other/big.bin", big.size(), FetchStatus::NotFound},
      {"/lie-long/big.bin", big.size(), FetchStatus::TooLarge},  // declares twice its length
      {"/lie-long/big.bin", big.size() * 2, FetchStatus::Offline},  // and ends before it
      {"/drop/big.bin", big.size(), FetchStatus::Offline},
  };
  CancelSignal cancel;
  SetupDownload setup(cancel, nullptr, gSite.unsignedUpdater);
  for (const auto& row : cases) {
    SCOPED_TRACE(std::string(row.path) + " of exactly " + std::to_string(row.largest) + " bytes");
    const auto downloaded = setup.download(gSite.http() + row.path, row.largest);
    EXPECT_STREQ(Name(downloaded.status), Name(row.expected));
    EXPECT_TRUE(setup.heldFile().empty());
    EXPECT_EQ(DownloadFolders(), before_);
  }
  // Shorter than the manifest says: Done, and the size tells it.
  const auto shorter = setup.download(gSite.http() + "/big.bin", big.size() + 1);
  EXPECT_STREQ(Name(shorter.status), "Done");
  EXPECT_EQ(shorter.size, big.size());
}

TEST_F(SetupDownloadTest, ACancelDuringTheBodyEndsItPromptlyAndLeavesNothing) {
  const auto big = FileBytes(L"big.bin");
  CancelSignal cancel;
  std::atomic<bool> arriving{false};
  SetupDownload setup(cancel, [&](std::uint64_t, std::uint64_t) { arriving = true; }, gSite.unsignedUpdater);
  auto downloaded = std::async(std::launch::async, [&] { return setup.download(gSite.http() + "/slow/big.bin", big.size()); });
  // Cancelled from another thread once the first bytes have arrived.
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (!arriving && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(10ms);
  ASSERT_TRUE(arriving) << "no bytes arrived";
  std::thread([&] { cancel.cancel(); }).join();
  ASSERT_TRUE(EndsInTime(downloaded));
  const auto result = downloaded.get();
  EXPECT_STREQ(Name(result.status), "Cancelled");
  EXPECT_TRUE(setup.heldFile().empty());
}

TEST_F(SetupDownloadTest, RunStartsTheHeldProgramAndGivesItsExitCode) {
  const auto program = FileBytes(L"exit_with.exe");
  CancelSignal cancel;
  SetupDownload setup(cancel, nullptr, gSite.unsignedUpdater);
  ASSERT_STREQ(Name(setup.download(gSite.http() + "/exit_with.exe", program.size()).status), "Done");
  // The stand-in writes its command line, TMP and TEMP to the file named
  // second: an elevated setup unpacks its helpers into its TEMP, which must
  // be its own folder (administrators only when elevated), never the
  // user's.
  const std::string log = std::string(gSite.folder.begin(), gSite.folder.end()) + "\\run-log.txt";
  wchar_t ownTemp[1024] = {};
  GetEnvironmentVariableW(L"TEMP", ownTemp, 1024);
  SetEnvironmentVariableW(L"TEMP", L"C:\\users-own-temp");
  SetEnvironmentVariableW(L"HOPLARK_RUN_MARK", L"kept");
  const auto ran = setup.run("7 " + log);
  EXPECT_EQ(ran.outcome, renew::SetupOutcome::Ended);
  EXPECT_EQ(ran.exitCode, 7);
  SetEnvironmentVariableW(L"TEMP", ownTemp);
  SetEnvironmentVariableW(L"HOPLARK_RUN_MARK", nullptr);
  std::ifstream in(std::filesystem::path(log), std::ios::binary);
  std::string written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::erase(written, '\r');  // written in text mode
  const auto file = setup.heldFile();
  const std::string folder(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(file.rfind(L'\\')));
  const std::string commandLine = "\"" + std::string(file.begin(), file.end()) + "\" 7 " + log;
  std::string expected = commandLine;
  for (const char* name : {"\nTMP=", "\nTEMP="}) expected.append(name).append(folder);
  expected.append("\nHOPLARK_RUN_MARK=kept");
  EXPECT_EQ(written, expected) << "TMP and TEMP the setup's own folder, the rest the updater's";
  EXPECT_EQ(setup.run("0").outcome, renew::SetupOutcome::Ended);
  // Still held after a run.
  EXPECT_FALSE(DeleteFileW(setup.heldFile().c_str()));
  setup.discard();
  EXPECT_EQ(setup.run("0").outcome, renew::SetupOutcome::NotStarted);  // nothing held
}

// A setup that hangs is waited for only until the deadline, then left
// running: the flow hears that it is still running, not that it never started.
TEST_F(SetupDownloadTest, ASetupThatDoesNotEndByTheDeadlineIsStillRunning) {
  const auto program = FileBytes(L"exit_with.exe");
  CancelSignal cancel;
  SetupDownload setup(cancel, nullptr, gSite.unsignedUpdater, 300);
  ASSERT_STREQ(Name(setup.download(gSite.http() + "/exit_with.exe", program.size()).status), "Done");
  const std::string log = std::string(gSite.folder.begin(), gSite.folder.end()) + "\\hang-log.txt";
  DeleteFileW(std::filesystem::path(log).c_str());
  EXPECT_EQ(setup.run("0 " + log + " 2000").outcome, renew::SetupOutcome::StillRunning);
  // It was started, and writes its log as it ends after its wait.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!Exists(std::filesystem::path(log).wstring()) && std::chrono::steady_clock::now() < deadline) Sleep(50);
  EXPECT_TRUE(Exists(std::filesystem::path(log).wstring()));
  setup.discard();
}

struct SignerCase {
  const wchar_t* updater;  // "signed", "unsigned", "untrusted" or "flipped"
  const char* setup;
  bool expected;
};

const std::wstring& Updater(const wchar_t* kind) {
  const std::wstring name = kind;
  return name == L"signed"     ? gSite.signedUpdater
         : name == L"unsigned" ? gSite.unsignedUpdater
         : name == L"flipped"  ? gSite.flippedUpdater
                               : gSite.untrustedUpdater;
}

TEST_F(SetupDownloadTest, RunsOnlyWhatTheUpdatersOwnCertificateSigned) {
  const std::vector<SignerCase> cases{
      // A build without a certificate checks nothing more.
      {L"unsigned", "setup-unsigned.exe", true},
      {L"unsigned", "setup-other.exe", true},
      {L"signed", "setup-signed.exe", true},
      {L"signed", "setup-other.exe", false},  // trusted, but another certificate
      {L"signed", "setup-unsigned.exe", false},
      {L"signed", "setup-flipped.exe", false},  // one byte changed after signing
      // The updater's own signature does not verify (a byte of its code
      // changed; as for a certificate that expired without a timestamp): it
      // still names the certificate, whose setups alone pass, so that a
      // new certificate or an expired one never locks updates out.
      {L"flipped", "setup-signed.exe", true},
      {L"flipped", "setup-other.exe", false},
      {L"flipped", "setup-unsigned.exe", false},
      {L"flipped", "setup-flipped.exe", false},
  };
  CancelSignal cancel;
  for (const auto& row : cases) {
    SCOPED_TRACE(std::string(row.setup) + " for the " + std::string(row.updater, row.updater + std::wcslen(row.updater)) +
                 " updater");
    const auto bytes = FileBytes(std::wstring(row.setup, row.setup + std::strlen(row.setup)));
    ASSERT_FALSE(bytes.empty());
    SetupDownload setup(cancel, nullptr, Updater(row.updater));
    ASSERT_STREQ(Name(setup.download(gSite.http() + "/" + row.setup, bytes.size()).status), "Done");
    EXPECT_EQ(setup.signedByTheUpdatersPublisher(), row.expected);
    // A refusal says why in the log: the setup's WinVerifyTrust result, or
    // the two signers.
    const std::string why = setup.signerDetail();
    if (!row.expected) {
      EXPECT_TRUE(why.starts_with(std::string(row.setup) == "setup-other.exe" ? "the setup's signer is "
                                                                              : "WinVerifyTrust 0x"))
          << why;
    }
  }
  // The same self-signed certificate on both, which no trusted authority
  // issued: Windows' WinVerifyTrust refuses it (CERT_E_UNTRUSTEDROOT), while
  // Wine 8.0's accepts a signature whatever its root (measured: 0 for a
  // self-signed and for an untrusted authority's certificate, where it does
  // refuse a changed byte and a missing signature). Pinned here as measured,
  // so that a Wine that starts to check the root shows itself.
  {
    SCOPED_TRACE("setup-untrusted.exe for the untrusted updater");
    const auto bytes = FileBytes(L"setup-untrusted.exe");
    SetupDownload setup(cancel, nullptr, gSite.untrustedUpdater);
    ASSERT_STREQ(Name(setup.download(gSite.http() + "/setup-untrusted.exe", bytes.size()).status), "Done");
    EXPECT_EQ(setup.signedByTheUpdatersPublisher(), RunsOnWine());
  }
  // An updater that cannot be read, and nothing held, fail the check.
  SetupDownload missing(cancel, nullptr, gSite.folder + L"\\no-such-updater.exe");
  const auto bytes = FileBytes(L"setup-signed.exe");
  ASSERT_STREQ(Name(missing.download(gSite.http() + "/setup-signed.exe", bytes.size()).status), "Done");
  EXPECT_FALSE(missing.signedByTheUpdatersPublisher());
  SetupDownload none(cancel, nullptr, gSite.unsignedUpdater);
  EXPECT_FALSE(none.signedByTheUpdatersPublisher());
}

TEST_F(SetupDownloadTest, EachDownloadFolderIsNewAndItsOwn) {
  for (const bool elevated : {false, true}) {
    SCOPED_TRACE(elevated ? "elevated" : "not elevated");
    const auto first = CreateDownloadFolder(elevated);
    const auto second = CreateDownloadFolder(elevated);
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(FolderOf(*first), FolderOf(*second));
    const auto attributes = GetFileAttributesW(first->c_str());
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_FALSE(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
    EXPECT_TRUE(RemoveDirectoryW(first->c_str()));
    EXPECT_TRUE(RemoveDirectoryW(second->c_str()));
  }
}

}  // namespace
}  // namespace hoplark::platform::win32

int wmain(int argc, wchar_t** argv) {
  testing::InitGoogleTest(&argc, argv);
  using hoplark::platform::win32::gSite;
  const auto narrow = [](const std::wstring& text) { return std::string(text.begin(), text.end()); };
  for (int i = 1; i < argc; ++i) {
    const std::wstring argument = argv[i];
    const auto value = argument.substr(argument.find(L'=') + 1);
    if (argument.rfind(L"--http-port=", 0) == 0) gSite.httpPort = narrow(value);
    if (argument.rfind(L"--https-port=", 0) == 0) gSite.httpsPort = narrow(value);
    if (argument.rfind(L"--untrusted-port=", 0) == 0) gSite.untrustedPort = narrow(value);
    if (argument.rfind(L"--closed-port=", 0) == 0) gSite.closedPort = narrow(value);
    if (argument.rfind(L"--site=", 0) == 0) gSite.folder = value;
    if (argument.rfind(L"--signed-updater=", 0) == 0) gSite.signedUpdater = value;
    if (argument.rfind(L"--unsigned-updater=", 0) == 0) gSite.unsignedUpdater = value;
    if (argument.rfind(L"--flipped-updater=", 0) == 0) gSite.flippedUpdater = value;
    if (argument.rfind(L"--untrusted-updater=", 0) == 0) gSite.untrustedUpdater = value;
  }
  if (gSite.httpPort.empty() || gSite.httpsPort.empty() || gSite.untrustedPort.empty() || gSite.closedPort.empty() ||
      gSite.folder.empty() || gSite.signedUpdater.empty() || gSite.unsignedUpdater.empty() ||
      gSite.untrustedUpdater.empty()) {
    std::fputs("run through renew_transfer_tests.sh, which starts the site server\n", stderr);
    return 2;
  }
  return RUN_ALL_TESTS();
}
