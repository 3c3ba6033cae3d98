#include "platform/win32/renew/setup_download.h"

#include <algorithm>
#include <array>
#include <cwchar>
#include <utility>
#include <vector>

#include "platform/win32/renew/authenticode_signer.h"
#include "platform/win32/renew/bcrypt_digest.h"
#include "platform/win32/renew/download_folder.h"
#include "platform/win32/renew/http_transfer.h"
#include "platform/win32/services/win32_elevation.h"
#include "platform/win32/toolkit/wide_text.h"

namespace hoplark::platform::win32 {

using renew::FetchStatus;

namespace {

// The file's name: the address's last part when it is a plain program name,
// or a name of our own.
std::wstring SetupFileName(const std::string& address) {
  auto name = address.substr(0, address.find_first_of("?#"));
  name = name.substr(name.rfind('/') + 1);
  const bool plain = name.size() > 4 && name.size() <= 100 && name.compare(name.size() - 4, 4, ".exe") == 0 &&
                     name[0] != '.' && std::all_of(name.begin(), name.end(), [](char c) {
                       return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                              c == '.' || c == '-' || c == '_';
                     });
  return plain ? Widen(name) : L"hoplark-setup.exe";
}

// The written file as held from now on: readable, and nobody else may open
// it for writing or deleting. A handle that writes cannot stay (the system
// opens a program it starts sharing only reading and deleting), so the hold
// passes through a reading handle that shares writing with the writing one;
// should anything open the file for writing in that moment, the last open
// fails and the download is refused. Both reopen the very file the writing
// handle has open, never a path that might lead elsewhere.
UniqueHandle HoldForReading(UniqueHandle writing) {
  const UniqueHandle passing(ReOpenFile(writing.get(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, 0));
  if (passing.get() == INVALID_HANDLE_VALUE) return UniqueHandle();
  writing.reset();
  UniqueHandle held(ReOpenFile(passing.get(), GENERIC_READ, FILE_SHARE_READ, 0));
  if (held.get() == INVALID_HANDLE_VALUE) return UniqueHandle();
  return held;
}

// The updater's own environment with TMP and TEMP naming `temp`, as a
// CREATE_UNICODE_ENVIRONMENT block sorted by name as CreateProcessW wants
// it. An elevated setup unpacks its helpers and plug-in libraries into
// %TEMP% and loads and runs them from there: the elevated user's own %TEMP%
// is writable by the same user's unelevated programs, the download folder
// is not (administrators only when elevated).
std::wstring EnvironmentWithTemp(const std::wstring& temp) {
  std::vector<std::wstring> entries;
  if (wchar_t* block = GetEnvironmentStringsW()) {
    for (const wchar_t* entry = block; *entry; entry += std::wcslen(entry) + 1) {
      const std::wstring text = entry;
      // A name may begin with '=' (the drives' current folders, "=C:=C:\").
      const std::wstring name = text.substr(0, text.find(L'=', 1));
      const auto named = [&](const wchar_t* wanted) {
        return CompareStringOrdinal(name.c_str(), static_cast<int>(name.size()), wanted, -1, TRUE) == CSTR_EQUAL;
      };
      if (!named(L"TMP") && !named(L"TEMP")) entries.push_back(text);
    }
    FreeEnvironmentStringsW(block);
  }
  entries.push_back(L"TEMP=" + temp);
  entries.push_back(L"TMP=" + temp);
  const auto nameOf = [](const std::wstring& text) { return text.substr(0, text.find(L'=', 1)); };
  std::stable_sort(entries.begin(), entries.end(), [&](const std::wstring& a, const std::wstring& b) {
    const std::wstring x = nameOf(a), y = nameOf(b);
    return CompareStringOrdinal(x.c_str(), static_cast<int>(x.size()), y.c_str(), static_cast<int>(y.size()), TRUE) ==
           CSTR_LESS_THAN;
  });
  std::wstring result;
  for (const auto& entry : entries) result += entry + L'\0';
  result += L'\0';
  return result;
}

}  // namespace

SetupDownload::SetupDownload(const CancelSignal& cancel, Progress progress, std::wstring updaterPath,
                             DWORD longestSetupMs)
    : cancel_(cancel), progress_(std::move(progress)), updaterPath_(std::move(updaterPath)),
      longestSetupMs_(longestSetupMs) {}

SetupDownload::~SetupDownload() { discard(); }

renew::DownloadedSetup SetupDownload::download(const std::string& address, std::uint64_t exactSize) {
  discard();
  if (cancel_.cancelled()) return {FetchStatus::Cancelled, 0, {}};
  // A folder that cannot be made, like a file that cannot be written, ends
  // the download as the site's failures do: nothing can be run.
  const auto folder = CreateDownloadFolder(Win32Elevation().isElevated());
  if (!folder) return {FetchStatus::Offline, 0, {}};
  folder_ = *folder;
  file_ = folder_ + L"\\" + SetupFileName(address);
  UniqueHandle writing(CreateFileW(file_.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
  if (writing.get() == INVALID_HANDLE_VALUE) {
    writing.release();
    discard();
    return {FetchStatus::Offline, 0, {}};
  }

  HttpTransfer transfer(cancel_);
  const auto failed = [this, &transfer](FetchStatus status) {
    discard();
    return renew::DownloadedSetup{status, 0, {}, transfer.failure()};
  };
  if (const auto opened = transfer.open(address); opened != FetchStatus::Done) {
    writing.reset();
    return failed(opened);
  }
  if (const auto declared = transfer.declaredLength(); declared && *declared > exactSize) {
    writing.reset();
    return failed(FetchStatus::TooLarge);
  }
  Sha256 digest;
  std::uint64_t received = 0;
  std::array<char, 64 * 1024> buffer{};
  for (;;) {
    // Room for one byte beyond the exact size, which is enough to refuse it.
    const std::uint64_t left = exactSize - received;
    const std::size_t room = left < buffer.size() ? static_cast<std::size_t>(left) + 1 : buffer.size();
    std::size_t piece = 0;
    if (const auto read = transfer.read(buffer.data(), room, piece); read != FetchStatus::Done) {
      writing.reset();
      return failed(read);
    }
    if (piece == 0) break;
    received += piece;
    if (received > exactSize) {
      writing.reset();
      return failed(FetchStatus::TooLarge);
    }
    DWORD written = 0;
    if (!WriteFile(writing.get(), buffer.data(), static_cast<DWORD>(piece), &written, nullptr) || written != piece) {
      writing.reset();
      return failed(FetchStatus::Offline);
    }
    digest.add({buffer.data(), piece});
    if (progress_) progress_(received, exactSize);
  }

  held_ = HoldForReading(std::move(writing));
  LARGE_INTEGER size{};
  if (!held_ || !GetFileSizeEx(held_.get(), &size) || static_cast<std::uint64_t>(size.QuadPart) != received) {
    // Not the file that was written and hashed: a digest that no manifest
    // holds refuses it.
    discard();
    return {FetchStatus::Done, received, {}};
  }
  return {FetchStatus::Done, received, digest.finish()};
}

renew::SetupRun SetupDownload::run(const std::string& arguments) {
  using renew::SetupOutcome;
  if (!held_) return {SetupOutcome::NotStarted};
  // By its full path, quoted, from its own folder; no handle of ours is
  // inherited and no shell is asked, so nothing but this file can start. Its
  // TMP and TEMP are its own folder too (see EnvironmentWithTemp).
  std::wstring command = L"\"" + file_ + L"\"";
  if (!arguments.empty()) command += L" " + Widen(arguments);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  std::wstring environment = EnvironmentWithTemp(folder_);
  if (!CreateProcessW(file_.c_str(), command.data(), nullptr, nullptr, FALSE, CREATE_UNICODE_ENVIRONMENT,
                      environment.data(), folder_.c_str(), &startup, &started)) {
    return {SetupOutcome::NotStarted};
  }
  const UniqueHandle process(started.hProcess);
  const UniqueHandle thread(started.hThread);
  DWORD exitCode = 0;
  // A setup still running at the deadline is not ended: stopping an
  // installer half-way could leave a broken install.
  if (WaitForSingleObject(process.get(), longestSetupMs_) != WAIT_OBJECT_0 ||
      !GetExitCodeProcess(process.get(), &exitCode)) {
    return {SetupOutcome::StillRunning};
  }
  return {SetupOutcome::Ended, static_cast<int>(exitCode)};
}

bool SetupDownload::signedByTheUpdatersPublisher() {
  signerDetail_ = held_ ? std::string() : "nothing held";
  return held_ && SignedBySameSigner(updaterPath_, file_, held_.get(), &signerDetail_);
}

void SetupDownload::discard() {
  held_.reset();
  if (!file_.empty()) {
    // A program that just ended may keep its file a moment longer.
    for (int attempt = 0; attempt < 50 && !DeleteFileW(file_.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND;
         ++attempt) {
      Sleep(100);
    }
  }
  if (!folder_.empty()) RemoveDirectoryW(folder_.c_str());
  file_.clear();
  folder_.clear();
}

}  // namespace hoplark::platform::win32
