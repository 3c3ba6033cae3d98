// k-renew.exe, Hoplark's updater: Hoplark starts it with its parameter
// string and ends itself. It checks the release site, offers a newer
// release, installs it in the scope that owns its folder, and starts Hoplark
// again as the signed-in user; its decisions are the update flow's
// (renew/update_flow.h), its pages the window's.
#include "hoplark_shared_names.h"
#include "hoplark_update_settings.h"
#include "hoplark_version.h"
#include "platform/win32/renew/bcrypt_digest.h"
#include "platform/win32/renew/cancel_signal.h"
#include "platform/win32/renew/page_opener.h"
#include "platform/win32/renew/setup_download.h"
#include "platform/win32/renew/win32_accepted_serials.h"
#include "platform/win32/renew/win32_hoplark_process.h"
#include "platform/win32/renew/win32_install_records.h"
#include "platform/win32/renew/win32_renew_log.h"
#include "platform/win32/renew/winhttp_site_reader.h"
#include "platform/win32/services/cng_signature_check.h"
#include "platform/win32/services/win32_clock.h"
#include "platform/win32/services/win32_elevation.h"
#include "platform/win32/services/win32_running_program.h"
#include "platform/win32/toolkit/com_apartment.h"
#include "platform/win32/toolkit/handles.h"
#include "platform/win32/toolkit/wide_text.h"
#include "renew/built_in_update_key.h"
#include "renew/command_line.h"
#include "renew/log_line.h"
#include "renew/logged_ports.h"
#include "renew/renew_window_win32.h"
#include "renew/update_flow.h"
#include "update/updater_parameters.h"


namespace {

using namespace hoplark;
using platform::win32::Narrow;
using platform::win32::UniqueHandle;
using platform::win32::Widen;

// One updater at a time in a session. A second one brings the first's
// window forward and ends; it starts nothing: the first starts Hoplark
// again when it ends. An elevated first one's mutex denies this one even
// the open: it exists all the same.
bool AnotherUpdaterRuns(UniqueHandle& mutex) {
  mutex.reset(CreateMutexW(nullptr, FALSE, shared::kUpdateMutexW));
  const DWORD error = GetLastError();
  if (mutex && error != ERROR_ALREADY_EXISTS) return false;
  if (!mutex && error != ERROR_ACCESS_DENIED) return false;  // no mutex at all: go on alone
  if (const HWND first = FindWindowW(shared::kUpdateWindowClassW, nullptr)) {
    if (IsIconic(first)) ShowWindow(first, SW_RESTORE);
    SetForegroundWindow(first);
  }
  return true;
}

std::string_view ScopeName(renew::InstallScope scope) {
  switch (scope) {
    case renew::InstallScope::Machine: return "for everyone";
    case renew::InstallScope::User: return "for this user";
    case renew::InstallScope::Portable: return "no install (a portable copy)";
  }
  return "unknown";
}

// 0 for an ending the user chose or that leaves everything as it should be,
// 1 for a failure; the log names the ending.
int ExitCodeOf(renew::UpdateEnding ending) {
  switch (ending) {
    case renew::UpdateEnding::Installed:
    case renew::UpdateEnding::UpToDate:
    case renew::UpdateEnding::NotNow:
    case renew::UpdateEnding::PortableCopy:
    case renew::UpdateEnding::Cancelled:
      return 0;
    default:
      return 1;
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // Libraries load from the system folder only: the updater may run elevated
  // from a folder its user can write.
  SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
  const platform::win32::ComApartment com;

  platform::win32::Win32RenewLog log;
  UniqueHandle mutex;
  if (AnotherUpdaterRuns(mutex)) {
    log.write("another Hoplark Update runs in this session: brought forward, this one ends");
    return 0;
  }

  // The token stays out of the log: only what the parameters asked.
  const std::string parameters = renew::ParametersFromCommandLine(Narrow(GetCommandLineW()));
  const auto parsed = update::ParseUpdaterParameters(parameters, HOPLARK_UPDATER_TOKEN);

  platform::win32::Win32Elevation elevation;
  platform::win32::Win32InstallRecords records;
  // The copy of this program that setup renamed aside while it ran, at the
  // last update: no longer running now.
  DeleteFileW((Widen(records.updaterFolder()) + shared::kUpdaterLeftoverW).c_str());
  const auto scope = renew::ScopeOfFolder(records.updaterFolder(), records.installFolder(renew::InstallScope::Machine),
                                          records.installFolder(renew::InstallScope::User));
  const bool elevated = elevation.isElevated();
  log.write("Hoplark Update " HOPLARK_VERSION_TEXT " started in " + records.updaterFolder() + ", elevated: " +
            (elevated ? "yes" : "no") + ", install: " + std::string(ScopeName(scope)) +
            (parsed.request ? ", asked by Hoplark " + parsed.request->version + " for " + parsed.request->notesAddress
                            : ", parameters refused"));

  platform::win32::CancelSignal cancel;
  platform::win32::PageOpener pages(elevation, log);
  renew::RenewWindowWin32 window(cancel, [&pages](const std::string& address) { return pages.open(address); });
  platform::win32::WinHttpSiteReader site(cancel);
  platform::win32::BcryptContentDigest digest;
  platform::win32::CngSignatureCheck signatures(renew::BuiltInUpdatePublicKey());
  // Kept in the machine's record too only by an administrator's updater for
  // an install for everyone, which every account of the machine then shares.
  platform::win32::Win32AcceptedSerials serials(parsed.request ? parsed.request->major : 0,
                                                elevated && scope == renew::InstallScope::Machine);
  platform::win32::SetupDownload setup(
      cancel, [&window](std::uint64_t received, std::uint64_t total) { window.reportProgress(received, total); },
      platform::win32::ProgramFilePath());
  platform::win32::Win32HoplarkProcess hoplark(Widen(records.updaterFolder()), elevation, log);
  platform::win32::Win32Clock clock;

  renew::LoggedRenewView loggedView(window, log);
  renew::LoggedSiteReader loggedSite(site, log);
  renew::LoggedAcceptedSerials loggedSerials(serials, log);
  renew::LoggedSetupProgram loggedSetup(setup, log);
  renew::LoggedHoplarkProcess loggedHoplark(hoplark, log);
  renew::UpdateFlow flow({loggedView, loggedSite, digest, signatures, loggedSerials, records, loggedSetup,
                          loggedHoplark, clock},
                         HOPLARK_UPDATER_TOKEN, HOPLARK_VERSION_TEXT);

  renew::UpdateResult result;
  window.run([&] { result = flow.run(parameters); });
  log.write("ended: " + std::string(renew::EndingName(result.ending)));
  return ExitCodeOf(result.ending);
}
