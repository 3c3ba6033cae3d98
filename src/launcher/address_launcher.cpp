#include "launcher/address_launcher.h"

#include "launcher/address_from_text.h"
#include "text/trim.h"

namespace hoplark::launcher {
namespace {

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

std::string QuotesEscaped(std::string_view address) {
  std::string escaped;
  escaped.reserve(address.size());
  for (const char c : address) {
    if (c == '"') {
      escaped += "%22";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

void AddressLauncher::launch() {
  const auto sequence = clipboard_.sequenceNumber();
  const std::string clipboardText = clipboard_.readText().value_or(std::string());
  if (IsBlank(clipboardText)) return;

  const std::string address = QuotesEscaped(AddressFromText(text::TrimSpaces(clipboardText)));
  const auto result = shell_.open({.file = address});
  if (!platform::ShellOpenSucceeded(result)) {
    messageBoxes_.show(kLaunchErrorText, kLaunchErrorTitle, platform::kStopOk);
  }
  // A text copied while the browser started or the message was up is kept.
  if (clipboard_.sequenceNumber() == sequence) clipboard_.replaceWithEmptyText();
}

}  // namespace hoplark::launcher
