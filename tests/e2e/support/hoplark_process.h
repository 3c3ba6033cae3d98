#pragma once

#include <windows.h>

#include <chrono>
#include <filesystem>

namespace hoplark::e2e {

// One run of the installed hoplark.exe. The destructor ends it by closing its
// host window, as the system would; a run that does not end that way fails
// the test (and is then ended by force). A test that leaves Hoplark in a
// state where closing cannot end it says so with terminate().
class HoplarkProcess {
 public:
  HoplarkProcess();  // the copy in ProgramFolder()
  // The program file of another installation, started in its own folder.
  explicit HoplarkProcess(const std::filesystem::path& program);
  // A run that another program started (setup, starting Hoplark again).
  explicit HoplarkProcess(DWORD processId);
  ~HoplarkProcess();
  HoplarkProcess(const HoplarkProcess&) = delete;
  HoplarkProcess& operator=(const HoplarkProcess&) = delete;

  bool started() const { return process_ != nullptr; }
  DWORD id() const { return processId_; }
  // The handle from the start, with every access right.
  HANDLE handle() const { return process_; }

  // Waits until the host window exists and answers: start-up has loaded it.
  bool waitUntilReady();
  HWND hostWindow() const;

  bool running() const;
  bool waitForExit(std::chrono::milliseconds limit = std::chrono::seconds(15));
  DWORD exitCode() const;
  void terminate();

 private:
  HANDLE process_ = nullptr;
  DWORD processId_ = 0;
};

}  // namespace hoplark::e2e
