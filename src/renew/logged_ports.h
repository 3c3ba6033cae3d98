/*
 * Wrappers that can stand in for the updater's ports: each one is a port itself and holds a
 * reference to another implementation of the same port, along with the log. Code that takes a port
 * can be given either one and need not know about the logging. The wrappers keep no results
 * between calls, so what they return comes from the inner port each time.
 */
#pragma once

#include "renew/ports/accepted_serials.h"
#include "renew/ports/hoplark_process.h"
#include "renew/ports/renew_log.h"
#include "renew/ports/renew_view.h"
#include "renew/ports/setup_program.h"
#include "renew/ports/site_reader.h"

// The updater's ports with each step written to the log: what was asked and
// what came of it (addresses, statuses, sizes, exit codes, the pages and
// answers), never the bodies read (notes, manifests) nor the token.
namespace hoplark::renew {

class LoggedSiteReader final : public SiteReader {
 public:
  // Both references are kept but not owned, so the inner port and the log must outlive the
  // wrapper. The same holds for the other classes here.
  LoggedSiteReader(SiteReader& inner, RenewLog& log) : inner_(inner), log_(log) {}
  Fetched fetch(const std::string& address, std::size_t largest) override;

 private:
  SiteReader& inner_;
  RenewLog& log_;
};

class LoggedSetupProgram final : public SetupProgram {
 public:
  LoggedSetupProgram(SetupProgram& inner, RenewLog& log) : inner_(inner), log_(log) {}
  DownloadedSetup download(const std::string& address, std::uint64_t exactSize) override;
  SetupRun run(const std::string& arguments) override;
  bool signedByTheUpdatersPublisher() override;
  // Has to be forwarded: the port's own version returns an empty text, which would hide the reason
  // from the caller. It writes no line, since signedByTheUpdatersPublisher logs the detail.
  std::string signerDetail() const override { return inner_.signerDetail(); }
  // The inner port holds the download, so the call must reach it; it leaves no line in the log.
  void discard() override { inner_.discard(); }

 private:
  SetupProgram& inner_;
  RenewLog& log_;
};

class LoggedHoplarkProcess final : public HoplarkProcess {
 public:
  LoggedHoplarkProcess(HoplarkProcess& inner, RenewLog& log) : inner_(inner), log_(log) {}
  bool isRunning() override;
  bool waitForEnd() override;
  bool startAsSignedInUser() override;

 private:
  HoplarkProcess& inner_;
  RenewLog& log_;
};

class LoggedAcceptedSerials final : public AcceptedSerials {
 public:
  LoggedAcceptedSerials(AcceptedSerials& inner, RenewLog& log) : inner_(inner), log_(log) {}
  std::optional<std::uint64_t> lastAccepted() override;
  void remember(std::uint64_t serial) override;

 private:
  AcceptedSerials& inner_;
  RenewLog& log_;
};

// The offer and the two pages that stay until the user closes them get a line before and a line
// after; the other pages get a single line.
class LoggedRenewView final : public RenewView {
 public:
  LoggedRenewView(RenewView& inner, RenewLog& log) : inner_(inner), log_(log) {}
  void showChecking() override;
  OfferAnswer offer(const std::string& runningVersion, const std::string& latestVersion,
                    const std::string& notesRtf) override;
  void showNotesForPortableCopy(const std::string& runningVersion, const std::string& latestVersion,
                                const std::string& notesRtf, const std::string& downloadPage) override;
  void showDownloading() override;
  bool showInstalling() override;
  void showEnding(const std::string& text, const std::string& historyPage) override;

 private:
  RenewView& inner_;
  RenewLog& log_;
};

}  // namespace hoplark::renew
