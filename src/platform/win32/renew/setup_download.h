#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/win32/renew/cancel_signal.h"
#include "platform/win32/toolkit/handles.h"
#include "renew/ports/setup_program.h"

namespace hoplark::platform::win32 {

// The new release's setup program: downloaded into a fresh folder of its own
// (download_folder.h), written and hashed while it arrives, and then held
// open with FILE_SHARE_READ only, so that nothing can write, replace or
// delete it between the checks and its start.
class SetupDownload final : public renew::SetupProgram {
 public:
  // Called on the downloading thread as bytes arrive; `total` is the
  // manifest's size.
  using Progress = std::function<void(std::uint64_t received, std::uint64_t total)>;

  // How long run() waits for setup (see kLongestSetupMinutes).
  static constexpr DWORD kLongestSetupMs = renew::kLongestSetupMinutes * 60 * 1000;

  // `updaterPath`: the full path of the running k-renew.exe, whose signer
  // the setup's must be. `longestSetupMs`: for the tests.
  SetupDownload(const CancelSignal& cancel, Progress progress, std::wstring updaterPath,
                DWORD longestSetupMs = kLongestSetupMs);
  ~SetupDownload();

  renew::DownloadedSetup download(const std::string& address, std::uint64_t exactSize) override;
  renew::SetupRun run(const std::string& arguments) override;
  bool signedByTheUpdatersPublisher() override;
  std::string signerDetail() const override { return signerDetail_; }
  void discard() override;

  // The held file's full path; empty when none is held (for the log and the
  // tests).
  const std::wstring& heldFile() const { return file_; }

 private:
  const CancelSignal& cancel_;
  Progress progress_;
  std::wstring updaterPath_;
  DWORD longestSetupMs_;
  std::wstring folder_;
  std::wstring file_;
  UniqueHandle held_;
  std::string signerDetail_;
};

}  // namespace hoplark::platform::win32
