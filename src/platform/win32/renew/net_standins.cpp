// STAND-IN, to be dropped when branch wt-net's implementations land: the
// smallest bodies of the network adapters' classes, so that k-renew links
// before they exist. Every transfer is "offline"; nothing is downloaded.
#include "platform/win32/renew/bcrypt_digest.h"
#include "platform/win32/renew/cancel_signal.h"
#include "platform/win32/renew/setup_download.h"
#include "platform/win32/renew/winhttp_site_reader.h"

namespace hoplark::platform::win32 {

CancelSignal::CancelSignal() : event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
void CancelSignal::cancel() { SetEvent(event_.get()); }
bool CancelSignal::cancelled() const { return WaitForSingleObject(event_.get(), 0) == WAIT_OBJECT_0; }

renew::Fetched WinHttpSiteReader::fetch(const std::string&, std::size_t) {
  return {cancel_.cancelled() ? renew::FetchStatus::Cancelled : renew::FetchStatus::Offline, {}};
}

std::string BcryptContentDigest::sha256(std::string_view) { return {}; }

SetupDownload::SetupDownload(const CancelSignal& cancel, Progress progress, std::wstring updaterPath)
    : cancel_(cancel), progress_(std::move(progress)), updaterPath_(std::move(updaterPath)) {}
SetupDownload::~SetupDownload() = default;
renew::DownloadedSetup SetupDownload::download(const std::string&, std::uint64_t) {
  return {renew::FetchStatus::Offline, 0, {}};
}
std::optional<int> SetupDownload::run(const std::string&) { return std::nullopt; }
bool SetupDownload::signedByTheUpdatersPublisher() { return false; }
void SetupDownload::discard() {}

}  // namespace hoplark::platform::win32
