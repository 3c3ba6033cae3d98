#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fakes/call_log.h"
#include "platform/clipboard.h"
#include "platform/elevation.h"
#include "platform/global_atoms.h"
#include "platform/message_boxes.h"
#include "platform/process_control.h"
#include "platform/prompt_owner.h"
#include "platform/shell.h"
#include "platform/single_instance.h"

// Fakes of the desktop services: clipboard, shell, message boxes, atoms,
// single instance and the end of the program.
namespace hoplark::fakes {

class FakeClipboard final : public platform::Clipboard {
 public:
  platform::ClipboardContent read() override { return {text, sequence}; }
  bool emptyIfUnchanged(std::uint32_t readAs) override {
    ++emptyRequests;
    if (failEmpty || readAs != sequence) return false;
    text = "";
    ++sequence;
    return true;
  }
  // Another program copies a text.
  void copy(std::string newText) {
    text = std::move(newText);
    ++sequence;
  }

  std::optional<std::string> text;  // nothing: no text on the clipboard
  std::uint32_t sequence = 1;
  bool failEmpty = false;
  int emptyRequests = 0;
};

class FakeShell final : public platform::Shell {
 public:
  long long open(const platform::ShellOpenRequest& request) override {
    record(request, "open");
    if (!results.empty()) {
      const long long next = results.front();
      results.pop_front();
      return next;
    }
    return result;
  }
  platform::ElevatedStart startElevated(const platform::ShellOpenRequest& request) override {
    record(request, "runas");
    return elevatedStart;
  }
  long long result = 42;
  std::deque<long long> results;  // answered first, one per call, before `result`
  platform::ElevatedStart elevatedStart = platform::ElevatedStart::Started;
  std::function<void()> onOpen;  // runs while the shell is at work
  // Every open and elevated start, in order, with the verb of each.
  std::vector<platform::ShellOpenRequest> requests;
  std::vector<std::string> verbs;

 private:
  void record(const platform::ShellOpenRequest& request, const char* verb) {
    requests.push_back(request);
    verbs.emplace_back(verb);
    if (onOpen) onOpen();
  }
};

class FakeMessageBoxes final : public platform::MessageBoxes {
 public:
  struct Shown {
    std::string text, title;
    unsigned style;
  };
  int show(std::string_view text, std::string_view title, unsigned style) override {
    shown.push_back({std::string(text), std::string(title), style});
    if (onShow) onShow();
    if (answers.empty()) return 1;  // OK
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::deque<int> answers;
  std::function<void()> onShow;  // handlers that run while the box is up
  std::vector<Shown> shown;
};

class FakeGlobalAtoms final : public platform::GlobalAtoms {
 public:
  std::uint16_t add(std::string_view name) override {
    added.emplace_back(name);
    return atom;
  }
  void remove(std::uint16_t value) override { removed.push_back(value); }
  std::uint16_t atom = 0xC123;
  std::vector<std::string> added;
  std::vector<std::uint16_t> removed;
};

// Thrown where the real program would end at once.
struct ProgramEnded {};

class FakeProcessControl final : public platform::ProcessControl {
 public:
  void endProgramNow() override { throw ProgramEnded{}; }
};

// Runs `action`; true when it ended the program.
inline bool EndsTheProgram(const std::function<void()>& action) {
  try {
    action();
  } catch (const ProgramEnded&) {
    return true;
  }
  return false;
}

class FakePromptOwner final : public platform::PromptOwner {
 public:
  void make() override {
    present = true;
    ++made;
  }
  void dismiss() override { present = false; }
  bool present = false;
  int made = 0;
};

class FakeSingleInstance final : public platform::SingleInstance {
 public:
  platform::InstanceClaim claim() override {
    ++claims;
    return answer;
  }
  platform::InstanceClaim answer = platform::InstanceClaim::First;
  int claims = 0;
};

class FakeElevation final : public platform::Elevation {
 public:
  bool isElevated() override { return elevated; }
  // A shell that is still starting answers None to the first looks.
  platform::DesktopShell desktopShell() override {
    ++shellLooks;
    return shellLooks <= looksBeforeTheShell ? platform::DesktopShell::None : shell;
  }
  // A shell whose desktop is not yet among its windows answers so first.
  platform::HandOver startThroughDesktopShell() override {
    ++handOvers;
    if (handOvers <= handOversBeforeTheDesktop) return platform::HandOver::NoDesktopShell;
    return shellTakesIt ? platform::HandOver::Started : platform::HandOver::Refused;
  }
  bool startedByHandOver() override { return handedOver; }
  bool elevated = false;
  bool handedOver = false;
  platform::DesktopShell shell = platform::DesktopShell::Unelevated;
  int looksBeforeTheShell = 0;
  int handOversBeforeTheDesktop = 0;
  bool shellTakesIt = true;
  int shellLooks = 0;
  int handOvers = 0;
};

}  // namespace hoplark::fakes
