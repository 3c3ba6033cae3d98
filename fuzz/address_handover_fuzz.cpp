// The clipboard text, whatever it holds, through AddressFromText and one
// hotkey press of the launcher: the shell is only ever handed an http or
// https address of at most 2,082 UTF-16 units with no raw double quote and no
// trailing backslash, or nothing at all.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fakes/fake_desktop.h"
#include "invariant.h"
#include "launcher/address_from_text.h"
#include "launcher/address_launcher.h"
#include "text/trim.h"
#include "text/utf8.h"

namespace hoplark::fuzz {
namespace {

bool StartsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

bool IsWebAddress(std::string_view address) {
  return StartsWithIgnoringAsciiCase(address, "http://") || StartsWithIgnoringAsciiCase(address, "https://");
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

void CheckAddressFromText(std::string_view text) {
  const std::string address = launcher::AddressFromText(text);
  Require(IsWebAddress(address), "AddressFromText begins with http:// or https://", address);
  if (IsWebAddress(text)) Require(address == text, "an address with its scheme is used unchanged", address);
  if (!IsWebAddress(text) && text.find('@') == std::string_view::npos) {
    Require(address == "http://" + std::string(text), "a text without @ gets http:// in front", address);
  }
}

// One press with the text on the clipboard and the shell answering `result`.
void CheckLaunch(const std::string& text, long long result) {
  fakes::FakeClipboard clipboard;
  fakes::FakeShell shell;
  fakes::FakeMessageBoxes boxes;
  clipboard.copy(text);
  shell.result = result;
  const auto sequenceBefore = clipboard.sequence;
  launcher::AddressLauncher(clipboard, shell, boxes).launch();

  Require(shell.requests.size() <= 1, "at most one shell call per press");
  if (shell.requests.empty()) {
    Require(clipboard.text == text && clipboard.sequence == sequenceBefore,
            "a press that opens nothing leaves the clipboard alone");
    const bool tooLong = boxes.shown.size() == 1 && boxes.shown[0].title == launcher::kTooLongTitle;
    // Like the system's own readers, the launcher takes the text up to a NUL.
    const std::string_view taken = std::string_view(text).substr(0, text.find('\0'));
    Require(IsBlank(taken) || tooLong, "a text that opens nothing is blank or too long");
    return;
  }

  const auto& request = shell.requests[0];
  Require(request.parameters.empty() && request.directory.empty() && !request.ownedByHostWindow,
          "the address goes to the shell alone");
  // The shell reads the file as a C string: check what it sees, up to a NUL.
  const std::string_view handedOver(request.file.c_str());
  Require(IsWebAddress(handedOver), "the shell gets an http or https address", handedOver);
  Require(handedOver.find('"') == std::string_view::npos, "no raw double quote reaches the shell", handedOver);
  Require(handedOver.empty() || handedOver.back() != '\\', "no trailing backslash reaches the shell", handedOver);
  Require(text::Utf16Length(handedOver) <= launcher::kMaxAddressLength,
          "the address has at most 2,082 UTF-16 units");
  Require(clipboard.text == "", "the clipboard is emptied after a launch");
  const bool reported = boxes.shown.size() == 1 && boxes.shown[0].title == launcher::kLaunchErrorTitle;
  Require(reported == !platform::ShellOpenSucceeded(result), "a failed open, and only that, is reported");
}

}  // namespace
}  // namespace hoplark::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace hoplark;
  const std::string text(reinterpret_cast<const char*>(data), size);
  fuzz::CheckAddressFromText(text::TrimSpaces(text));
  fuzz::CheckLaunch(text, 42);
  fuzz::CheckLaunch(text, 2);
  return 0;
}
