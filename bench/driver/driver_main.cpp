// Runs one program (Hoplark or the floor) through the benchmark on the
// current desktop and prints its figures as "name=value" lines:
//   start-up: process start until the hotkey is registered, until a hotkey
//     press first reaches the stub browser, until the splash is gone;
//   idle: CPU time and context switches over a quiet period;
//   memory after start-up and after the launches;
//   hotkey latency: SendInput until the stub browser starts, per launch;
//     every press's browser command line is checked against the address
//     copied for it, and mismatches are counted (and left out of the
//     latencies);
//   the Linux process's CPU time and context switches over the launches
//     too, so that a zero idle figure is seen to come from a process that
//     does work when pressed.
// It refuses to run outside the private prefix and display of the scripts
// (it rewrites the prefix's http handler and types on the display).
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "browser_watch.h"
#include "clock.h"
#include "linux_process.h"
#include "process_figures.h"
#include "support/browser_stub.h"
#include "support/desktop.h"
#include "support/file_content.h"
#include "support/program_folders.h"
#include "support/test_environment.h"
#include "support/text.h"
#include "support/wait.h"

namespace hoplark::bench {
namespace {

using e2e::Narrow;

struct Program {
  std::wstring fileName;     // in the program folder
  std::wstring windowClass;  // of the hidden window that owns the hotkey
  bool seedsData;            // Hoplark: settings and the first-start record
};

const Program kHoplark{L"hoplark.exe", L"HoplarkHostWindow", true};
const Program kFloor{L"floor.exe", L"HoplarkFloorWindow", false};

struct Options {
  const Program* program = nullptr;
  std::filesystem::path dist;
  int idleSeconds = 30;
  int launches = 500;
};

std::optional<Options> ParseOptions(int argc, wchar_t** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::wstring argument = argv[i];
    const auto value = [&](const wchar_t* name) -> std::optional<std::wstring> {
      const std::wstring prefix = std::wstring(name) + L"=";
      if (argument.rfind(prefix, 0) != 0) return std::nullopt;
      return argument.substr(prefix.size());
    };
    if (auto v = value(L"--program")) {
      options.program = *v == L"hoplark" ? &kHoplark : *v == L"floor" ? &kFloor : nullptr;
    } else if (auto v = value(L"--dist")) {
      options.dist = *v;
    } else if (auto v = value(L"--idle")) {
      options.idleSeconds = std::stoi(*v);
    } else if (auto v = value(L"--launches")) {
      options.launches = std::stoi(*v);
    } else {
      return std::nullopt;
    }
  }
  if (!options.program || options.dist.empty()) return std::nullopt;
  return options;
}

void Print(const char* name, const std::string& value) { std::printf("%s=%s\n", name, value.c_str()); }
void Print(const char* name, double value) { std::printf("%s=%.3f\n", name, value); }
void Print(const char* name, std::uint64_t value) { std::printf("%s=%llu\n", name, static_cast<unsigned long long>(value)); }

// Hoplark's data folder as after an earlier, ordinary run: a hotkey of Ctrl+1
// in the settings (no first-start editor) and the first start recorded (no
// release-age reminder).
void SeedHoplarkData() {
  e2e::WriteFile(e2e::SettingsFile(), "[General]\r\nHotKey=| X  49\r\n");
  e2e::WriteFile(e2e::DataFolder() / L"first-start.done", "2026-01-01 00:00:00");
}

// A running program under measurement; ended by closing its window.
class RunningProgram {
 public:
  explicit RunningProgram(const Program& program) : program_(program) {}
  ~RunningProgram() { end(); }
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  bool start() {
    const std::wstring file = (e2e::ProgramFolder() / program_.fileName).wstring();
    std::wstring commandLine = L"\"" + file + L"\"";
    STARTUPINFOW startup{sizeof startup};
    PROCESS_INFORMATION created{};
    if (!CreateProcessW(file.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        e2e::ProgramFolder().c_str(), &startup, &created)) {
      return false;
    }
    CloseHandle(created.hThread);
    process_ = created.hProcess;
    id_ = created.dwProcessId;
    return true;
  }

  HANDLE process() const { return process_; }
  DWORD id() const { return id_; }
  bool running() const { return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT; }

  HWND window() const {
    for (HWND window = FindWindowExW(nullptr, nullptr, program_.windowClass.c_str(), nullptr); window;
         window = FindWindowExW(nullptr, window, program_.windowClass.c_str(), nullptr)) {
      DWORD owner = 0;
      GetWindowThreadProcessId(window, &owner);
      if (owner == id_) return window;
    }
    return nullptr;
  }

  // Waits until the program's thread takes messages again.
  bool waitUntilAnswering() const {
    return e2e::WaitUntil([this] {
      const HWND host = window();
      DWORD_PTR ignored = 0;
      return host && SendMessageTimeoutW(host, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &ignored);
    });
  }

  void end() {
    if (!process_) return;
    if (running()) {
      if (const HWND host = window()) PostMessageW(host, WM_CLOSE, 0, 0);
      if (WaitForSingleObject(process_, 10000) != WAIT_OBJECT_0) TerminateProcess(process_, 1);
      WaitForSingleObject(process_, 5000);
    }
    CloseHandle(process_);
    process_ = nullptr;
  }

 private:
  const Program& program_;
  HANDLE process_ = nullptr;
  DWORD id_ = 0;
};

void PressHotkey() { e2e::PressKeys({VK_CONTROL, '1'}); }

struct StartFigures {
  double registeredMs = -1;
  double readyMs = -1;
  double splashGoneMs = -1;
};

// Starts the program and follows its start-up. The hotkey's registration is
// seen when this driver can no longer register the same combination itself
// (a probe that holds it for a moment, then releases it; should the program
// try just then, its registration fails and the start is made again).
std::optional<StartFigures> FollowStartUp(RunningProgram& running, BrowserWatch& browser) {
  StartFigures figures;
  e2e::SetClipboardText(L"http://example.com/bench/start");
  const auto failed = [](const char* why) {
    std::fprintf(stderr, "start-up: %s\n", why);
    return std::nullopt;
  };
  if (!e2e::WaitUntil([] { return e2e::CanRegisterHotkey(MOD_CONTROL, '1'); })) return failed("Ctrl+1 is taken");
  browser.reset();
  const LONGLONG started = Now();
  if (!running.start()) return failed("the program could not be started");

  const auto tooLong = [&] { return Milliseconds(started, Now()) > 30000; };
  while (e2e::CanRegisterHotkey(MOD_CONTROL, '1')) {
    if (!running.running()) return failed("the program ended before it registered the hotkey");
    if (!e2e::WindowsOf(running.id(), L"#32770").empty()) return failed("the program could not register the hotkey");
    if (tooLong()) return failed("the hotkey was not registered within 30 s");
    Sleep(1);
  }
  figures.registeredMs = Milliseconds(started, Now());

  // One press as soon as it can be heard; a program that holds messages
  // while its splash is up answers it afterwards.
  PressHotkey();
  bool sawWindow = false;
  std::optional<BrowserStart> first;
  for (;;) {
    if (!first) first = browser.waitForStart(2);
    const bool windowShown = !e2e::WindowsOf(running.id()).empty();
    if (windowShown) sawWindow = true;
    if (sawWindow && !windowShown && figures.splashGoneMs < 0) figures.splashGoneMs = Milliseconds(started, Now());
    if (first && (!sawWindow || figures.splashGoneMs >= 0)) break;
    if (tooLong()) return failed("no press reached the browser within 30 s");
    if (!running.running()) return failed("the program ended during start-up");
  }
  figures.readyMs = Milliseconds(started, first->startedAt);
  BrowserWatch::waitForEnd(*first);
  return figures;
}

void PrintMemory(const char* when, RunningProgram& running, std::optional<int> linuxId) {
  const auto memory = Memory(running.process());
  const std::string prefix = std::string("memory_") + when + "_";
  Print((prefix + "working_set_kib").c_str(), memory.workingSetBytes / 1024);
  Print((prefix + "private_kib").c_str(), memory.privateBytes / 1024);
  if (linuxId) {
    const auto fromLinux = LinuxMemoryOf(*linuxId);
    Print((prefix + "linux_rss_kib").c_str(), fromLinux.residentKiB);
    Print((prefix + "linux_anonymous_kib").c_str(), fromLinux.anonymousKiB);
    Print((prefix + "linux_private_kib").c_str(), fromLinux.privateKiB);
    std::string byFile;
    for (const auto& [file, kib] : LinuxAnonymousByFile(*linuxId)) {
      if (kib > 0) byFile += (byFile.empty() ? "" : ",") + file + ":" + std::to_string(kib);
    }
    Print((prefix + "linux_anonymous_by_file").c_str(), byFile);
  }
}

std::string Joined(const std::vector<std::wstring>& names) {
  std::string joined;
  for (const auto& name : names) joined += (joined.empty() ? "" : ",") + Narrow(name);
  return joined;
}

int Run(const Options& options) {
  e2e::SetDistFolder(options.dist);
  BrowserWatch browser;
  if (!browser.ready()) {
    std::fprintf(stderr, "cannot make the shared memory for the stub browser\n");
    return 1;
  }
  e2e::BrowserStub::Register();

  std::optional<StartFigures> start;
  std::unique_ptr<RunningProgram> running;
  int attempts = 0;
  for (; attempts < 3 && !start; ++attempts) {
    running.reset();
    e2e::InstallFreshProgram();
    if (options.program->seedsData) SeedHoplarkData();
    running = std::make_unique<RunningProgram>(*options.program);
    start = FollowStartUp(*running, browser);
  }
  if (!start) {
    std::fprintf(stderr, "the program did not start up\n");
    return 1;
  }
  Print("start_attempts", static_cast<std::uint64_t>(attempts));
  Print("start_registered_ms", start->registeredMs);
  Print("start_ready_ms", start->readyMs);
  Print("start_splash_gone_ms", start->splashGoneMs);
  if (!running->waitUntilAnswering()) return 1;

  const auto linuxId = FindLinuxProcess(options.program->fileName);
  Print("linux_pid", linuxId ? std::to_string(*linuxId) : std::string("unknown"));
  Print("modules_after_start", Joined(LoadedModules(running->process())));

  // Idle: nothing from this side reaches the program meanwhile.
  const double cpuBefore = CpuMilliseconds(running->process());
  const auto switchesBefore = linuxId ? LinuxContextSwitches(*linuxId) : ContextSwitches{0, 0};
  const double linuxCpuBefore = linuxId ? LinuxCpuMilliseconds(*linuxId) : 0;
  Sleep(static_cast<DWORD>(options.idleSeconds) * 1000);
  const auto switchesAfter = linuxId ? LinuxContextSwitches(*linuxId) : ContextSwitches{0, 0};
  Print("idle_seconds", static_cast<std::uint64_t>(options.idleSeconds));
  Print("idle_cpu_ms", CpuMilliseconds(running->process()) - cpuBefore);
  if (linuxId) {
    Print("idle_linux_cpu_ms", LinuxCpuMilliseconds(*linuxId) - linuxCpuBefore);
    Print("idle_voluntary_switches", switchesAfter.voluntary - switchesBefore.voluntary);
    Print("idle_involuntary_switches", switchesAfter.involuntary - switchesBefore.involuntary);
  }
  PrintMemory("after_start", *running, linuxId);

  std::string latencies;
  int missed = 0;
  int mismatched = 0;
  const double linuxCpuBeforeLaunches = linuxId ? LinuxCpuMilliseconds(*linuxId) : 0;
  const auto switchesBeforeLaunches = linuxId ? LinuxContextSwitches(*linuxId) : ContextSwitches{0, 0};
  for (int i = 0; i < options.launches; ++i) {
    const std::wstring address = L"http://example.com/bench/" + std::to_wstring(i);
    e2e::SetClipboardText(address);
    browser.reset();
    const LONGLONG pressed = Now();
    PressHotkey();
    const auto opened = browser.waitForStart(15000);
    if (!opened) {
      ++missed;
      continue;
    }
    // The handler's command is the stub's quoted path, then "%1" quoted.
    const std::wstring commandLine = opened->commandLine;
    const std::wstring expectedEnd = L" \"" + address + L"\"";
    if (commandLine.size() < expectedEnd.size() ||
        commandLine.compare(commandLine.size() - expectedEnd.size(), expectedEnd.size(), expectedEnd) != 0) {
      if (++mismatched <= 5) {
        std::fprintf(stderr, "press %d: the stub browser was started with %s, not %s\n", i,
                     Narrow(commandLine).c_str(), Narrow(address).c_str());
      }
      BrowserWatch::waitForEnd(*opened);
      running->waitUntilAnswering();
      continue;
    }
    char figure[32];
    std::snprintf(figure, sizeof figure, "%s%.3f", latencies.empty() ? "" : ",", Milliseconds(pressed, opened->startedAt));
    latencies += figure;
    BrowserWatch::waitForEnd(*opened);
    running->waitUntilAnswering();
  }
  Print("launches", static_cast<std::uint64_t>(options.launches));
  Print("launches_missed", static_cast<std::uint64_t>(missed));
  Print("launches_mismatched", static_cast<std::uint64_t>(mismatched));
  if (linuxId) {
    const auto switchesAfterLaunches = LinuxContextSwitches(*linuxId);
    Print("launches_linux_cpu_ms", LinuxCpuMilliseconds(*linuxId) - linuxCpuBeforeLaunches);
    Print("launches_voluntary_switches", switchesAfterLaunches.voluntary - switchesBeforeLaunches.voluntary);
    Print("launches_involuntary_switches", switchesAfterLaunches.involuntary - switchesBeforeLaunches.involuntary);
  }
  Print("latencies_ms", latencies);
  PrintMemory("after_launches", *running, linuxId);
  Print("modules_after_launches", Joined(LoadedModules(running->process())));
  running->end();
  return 0;
}

}  // namespace
}  // namespace hoplark::bench

int wmain(int argc, wchar_t** argv) {
  if (!hoplark::e2e::InThePrivateTestEnvironment()) {
    std::fprintf(stderr, "driver: refusing to run outside the private Wine prefix and display of the scripts\n");
    return 2;
  }
  const auto options = hoplark::bench::ParseOptions(argc, argv);
  if (!options) {
    std::fprintf(stderr, "usage: driver --program=hoplark|floor --dist=FOLDER [--idle=SECONDS] [--launches=N]\n");
    return 2;
  }
  const int result = hoplark::bench::Run(*options);
  std::fflush(stdout);
  return result;
}
