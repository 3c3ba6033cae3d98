// Setup's helper: what the setup script cannot do exactly. Carried inside
// setup and run from its temporary folder; it imports only KnownDLLs.
//
// Usage:
//   setup_helper.exe holders check|close FOLDER REPORT SETUP_PROCESS_ID
//     The programs that hold FOLDER's files, in every session (Restart
//     Manager): "check" only says whether each may be closed, "close"
//     closes them. Exit codes are HoldersOutcome's (setup/file_holders.h);
//     a refusal's text goes into REPORT (UTF-16LE).
// Any other use: exit code 64.
#include "platform/win32/toolkit/handles.h"
#include "platform/win32/toolkit/wide_text.h"
#include "platform/win32/toolkit/windows_api.h"
#include "restart_manager_win32.h"
#include "setup/file_holders.h"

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
  caller.setupProcessId = static_cast<std::uint32_t>(wcstoul(arguments[5].c_str(), nullptr, 10));

  hoplark::setup::Win32RestartManager manager(folder + L"\\" + hoplark::shared::kProgramFileW);
  const auto result = hoplark::setup::CloseFileHolders(
      manager, FilesIn(folder), Narrow(folder), caller,
      mode == L"check" ? hoplark::setup::HoldersMode::CheckOnly : hoplark::setup::HoldersMode::Close);
  WriteReport(report, result.message);
  return static_cast<int>(result.outcome);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::vector<std::wstring> arguments(argv, argv + argc);
  if (arguments.size() < 2) return kUsage;
  if (arguments[1] == L"holders") return Holders(arguments);
  return kUsage;
}
