// Setup's helper: what the setup script cannot do exactly. Carried inside
// setup and run from its temporary folder; it imports only KnownDLLs.
//
// Usage:
//   setup_helper.exe holders check|close FOLDER REPORT SETUP_PROCESS_ID
//     The programs that hold FOLDER's files, in every session (Restart
//     Manager): "check" only says whether each may be closed, "close"
//     closes them. Exit codes are HoldersOutcome's (setup/file_holders.h);
//     a refusal's text goes into REPORT (UTF-16LE).
//   setup_helper.exe data-folder prepare FOLDER REPORT
//     Setup for everyone: keeps the data folder FOLDER when setup made it,
//     else moves it aside, makes it anew with setup's descriptor and
//     carries the settings over; refuses a link or a file there. Exit codes
//     are DataFolderOutcome's (setup/data_folder_setup.h); what it did or
//     why it refused goes into REPORT.
//   setup_helper.exe data-folder remove FOLDER
//     The uninstaller: deletes Hoplark's two files in FOLDER by handle, and
//     the folder when it is then empty. 0 done; 2 refused (a link, a file,
//     or a path that leads elsewhere); 5 a file could not be deleted.
//   setup_helper.exe parents FOLDER REPORT
//     Setup for everyone: whether every folder above the install folder
//     FOLDER is safe from standard accounts (setup/parent_rights.h). 0
//     accepted; 2 refused, and why goes into REPORT.
//   setup_helper.exe private-copy machine|user FILE REPORT
//     The uninstaller run in place, whose copy removes its file once it has
//     ended: copies FILE into a new folder, for an uninstaller with an
//     administrator's rights ("machine") under the Windows folder's Temp
//     that only Administrators and SYSTEM may write, for one with the user's
//     own ("user") in the user's temporary folder, and writes the copy's
//     path into REPORT. 0 done; 2 not.
// Any other use: exit code 64.
#include "platform/win32/toolkit/handles.h"
#include "platform/win32/toolkit/wide_text.h"
#include "platform/win32/toolkit/windows_api.h"
#include "data_folder_win32.h"
#include "parent_rights_win32.h"
#include "restart_manager_win32.h"
#include "setup/file_holders.h"

#include <sddl.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hoplark_shared_names.h"

namespace {

using hoplark::platform::win32::Narrow;
using hoplark::platform::win32::UniqueFind;
using hoplark::platform::win32::UniqueHandle;
using hoplark::platform::win32::Widen;

constexpr int kUsage = 64;

// Writes `text` for setup's FileReadUTF16LE; an empty text empties the file.
void WriteReport(const std::wstring& path, const std::string& text) {
  const UniqueHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                      nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) return;
  const std::wstring wide = Widen(text);
  DWORD written = 0;
  WriteFile(file.get(), wide.data(), static_cast<DWORD>(wide.size() * sizeof(wchar_t)), &written, nullptr);
}

// The files directly in `folder`, not following a link.
std::vector<std::string> FilesIn(const std::wstring& folder) {
  std::vector<std::string> files;
  WIN32_FIND_DATAW found{};
  const UniqueFind find(FindFirstFileExW((folder + L"\\*").c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                                         nullptr, 0));
  if (find.get() == INVALID_HANDLE_VALUE) return files;
  do {
    if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) continue;
    files.push_back(Narrow(folder + L"\\" + found.cFileName));
  } while (FindNextFileW(find.get(), &found));
  return files;
}

bool IsAdministrator() {
  SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
  PSID administrators = nullptr;
  if (!AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0,
                                &administrators)) {
    return false;
  }
  BOOL member = FALSE;
  CheckTokenMembership(nullptr, administrators, &member);
  FreeSid(administrators);
  return member != FALSE;
}

// When process `id` started (FILETIME units); nothing when it cannot be
// asked.
std::optional<std::uint64_t> StartedAt(std::uint32_t id) {
  const UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
  if (!process) return std::nullopt;
  FILETIME created{}, exited{}, kernel{}, user{};
  if (!GetProcessTimes(process.get(), &created, &exited, &kernel, &user)) return std::nullopt;
  return (static_cast<std::uint64_t>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

// Setup's process and, a few steps up, the processes that started it.
std::vector<std::uint32_t> SetupAndItsStarters(std::uint32_t setup) {
  std::vector<hoplark::setup::ListedProcess> processes;
  const UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (snapshot.get() != INVALID_HANDLE_VALUE) {
    PROCESSENTRY32W entry{sizeof entry};
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
      processes.push_back({entry.th32ProcessID, entry.th32ParentProcessID});
    }
  }
  constexpr int kSteps = 3;
  return hoplark::setup::SetupAndWhatStartedIt(setup, processes, kSteps, StartedAt);
}

int Holders(const std::vector<std::wstring>& arguments) {
  if (arguments.size() != 6) return kUsage;
  const std::wstring& mode = arguments[2];
  if (mode != L"check" && mode != L"close") return kUsage;
  const std::wstring& folder = arguments[3];
  const std::wstring& report = arguments[4];

  hoplark::setup::Caller caller;
  caller.processId = GetCurrentProcessId();
  DWORD session = 0;
  ProcessIdToSessionId(caller.processId, &session);
  caller.session = session;
  caller.administrator = IsAdministrator();
  caller.setupProcesses = SetupAndItsStarters(static_cast<std::uint32_t>(wcstoul(arguments[5].c_str(), nullptr, 10)));

  hoplark::setup::Win32RestartManager manager(folder + L"\\" + hoplark::shared::kProgramFileW);
  const auto result = hoplark::setup::CloseFileHolders(
      manager, FilesIn(folder), Narrow(folder), caller,
      mode == L"check" ? hoplark::setup::HoldersMode::CheckOnly : hoplark::setup::HoldersMode::Close);
  WriteReport(report, result.message);
  return static_cast<int>(result.outcome);
}

std::string TimeStamp() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  wchar_t text[32] = {};
  swprintf(text, std::size(text), L"%04u-%02u-%02u %02u-%02u-%02u", now.wYear, now.wMonth, now.wDay, now.wHour,
           now.wMinute, now.wSecond);
  return Narrow(text);
}

int DataFolder(const std::vector<std::wstring>& arguments) {
  if (arguments.size() < 4) return kUsage;
  const std::wstring& folder = arguments[3];
  const size_t parent = folder.find_last_of(L'\\');
  if (parent == std::wstring::npos) return kUsage;
  hoplark::setup::Win32DataFolderPlace place(folder);
  const std::vector<std::string> files{hoplark::shared::kSettingsFile, hoplark::shared::kFirstStartRecord};
  if (arguments[2] == L"prepare" && arguments.size() == 5) {
    const auto result =
        hoplark::setup::PrepareDataFolder(place, Narrow(folder), Narrow(folder.substr(parent + 1)), files, TimeStamp());
    WriteReport(arguments[4], result.message);
    return static_cast<int>(result.outcome);
  }
  if (arguments[2] == L"remove" && arguments.size() == 4) {
    constexpr int kRemoved = 0, kRefused = 2, kNotRemoved = 5;
    const auto facts = place.inspect();
    if (facts && facts->kind == hoplark::setup::PlaceKind::Nothing) return kRemoved;
    if (!facts || !hoplark::setup::MayRemoveIn(*facts, place.finalPath(), Narrow(folder))) return kRefused;
    bool removed = true;
    for (const std::string& file : files) removed = place.removeFile(Widen(file)) && removed;
    place.removeHeldFolder();  // only when empty: another file may be there
    return removed ? kRemoved : kNotRemoved;
  }
  return kUsage;
}

int Parents(const std::vector<std::wstring>& arguments) {
  if (arguments.size() != 4) return kUsage;
  const auto refusal = hoplark::setup::UnsafeParent(hoplark::setup::ReadParents(arguments[2]),
                                                    hoplark::setup::OwnAccount());
  WriteReport(arguments[3], refusal ? hoplark::setup::ParentRefusalText(Narrow(arguments[2]), *refusal) : "");
  return refusal ? 2 : 0;
}

// A new folder for the uninstaller's copy, made here so that nothing stood
// there before: "" when it could not be made.
std::wstring NewCopyFolder(bool forEveryone) {
  const std::wstring name = std::wstring(hoplark::shared::kProgramNameW) + L" uninstall " +
                            std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(GetTickCount64());
  if (!forEveryone) {
    // The account's own temporary folder: the copy runs with no more than
    // the rights of the account that may change it.
    wchar_t temp[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathW(MAX_PATH + 1, temp);
    if (length == 0 || length > MAX_PATH) return {};
    const std::wstring folder = std::wstring(temp, length) + name;
    return CreateDirectoryW(folder.c_str(), nullptr) ? folder : std::wstring();
  }
  // The shared Windows folder: on a Remote Desktop host GetWindowsDirectoryW
  // gives a program that is not marked as aware of it a private one in the
  // user's profile, whose user may move a folder in it aside.
  wchar_t windows[MAX_PATH] = {};
  const UINT length = GetSystemWindowsDirectoryW(windows, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  const std::wstring folder = std::wstring(windows, length) + L"\\Temp\\" + name;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(L"O:BAD:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)",
                                                            SDDL_REVISION_1, &descriptor, nullptr)) {
    return {};
  }
  const hoplark::platform::win32::UniqueLocalMemory owned(descriptor);
  SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
  // Fails when anything stands there: the folder is the helper's own.
  return CreateDirectoryW(folder.c_str(), &attributes) ? folder : std::wstring();
}

int PrivateCopy(const std::vector<std::wstring>& arguments) {
  if (arguments.size() != 5 || (arguments[2] != L"machine" && arguments[2] != L"user")) return kUsage;
  constexpr int kDone = 0, kNotDone = 2;
  const std::wstring& file = arguments[3];
  const size_t slash = file.find_last_of(L'\\');
  if (slash == std::wstring::npos) return kNotDone;
  const std::wstring folder = NewCopyFolder(arguments[2] == L"machine");
  if (folder.empty()) return kNotDone;
  const std::wstring copy = folder + file.substr(slash);
  // The copy inherits the new folder's rights (CopyFileW keeps no rights).
  if (!CopyFileW(file.c_str(), copy.c_str(), TRUE)) {
    RemoveDirectoryW(folder.c_str());
    return kNotDone;
  }
  WriteReport(arguments[4], Narrow(copy));
  return kDone;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::vector<std::wstring> arguments(argv, argv + argc);
  if (arguments.size() < 2) return kUsage;
  if (arguments[1] == L"holders") return Holders(arguments);
  if (arguments[1] == L"data-folder") return DataFolder(arguments);
  if (arguments[1] == L"parents") return Parents(arguments);
  if (arguments[1] == L"private-copy") return PrivateCopy(arguments);
  return kUsage;
}
