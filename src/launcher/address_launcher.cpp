#include "launcher/address_launcher.h"

#include "launcher/address_from_text.h"
#include "text/trim.h"
#include "text/utf8.h"

namespace hoplark::launcher {
namespace {

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

std::string WithThousands(std::size_t number) {
  std::string digits = std::to_string(number);
  for (auto at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

}  // namespace

std::string TooLongText(std::size_t length) {
  return "The copied text is too long to be a web address: the address made from it has " +
         WithThousands(length) + " characters, and a web address can have at most " +
         WithThousands(kMaxAddressLength) + ".\r\rNothing was opened, and the text is still on the clipboard.";
}

std::string EscapedForCommandLine(std::string_view address) {
  const auto keptEnd = address.find_last_not_of('\\') + 1;  // npos + 1 is 0: all backslashes
  std::string escaped;
  escaped.reserve(address.size());
  for (std::size_t at = 0; at < address.size(); ++at) {
    const char c = address[at];
    if (c == '"') {
      escaped += "%22";
    } else if (c == '\\' && at >= keptEnd) {
      escaped += '/';
    } else {
      escaped += c;
    }
  }
  return escaped;
}

void AddressLauncher::launch() {
  const platform::ClipboardContent content = clipboard_.read();
  std::string_view clipboardText = content.text ? std::string_view(*content.text) : std::string_view();
  // The text ends at its first NUL, as the system's own readers take it: the
  // shell would stop there too, after the escaping had looked at the rest.
  clipboardText = clipboardText.substr(0, clipboardText.find('\0'));
  if (IsBlank(clipboardText)) return;

  const std::string address = EscapedForCommandLine(AddressFromText(text::TrimSpaces(clipboardText)));
  if (const auto length = text::Utf16Length(address); length > kMaxAddressLength) {
    messageBoxes_.show(TooLongText(length), kTooLongTitle, platform::kExclamationOk);
    return;
  }
  const auto result = shell_.open({.file = address});
  if (!platform::ShellOpenSucceeded(result)) {
    messageBoxes_.show(kLaunchErrorText, kLaunchErrorTitle, platform::kStopOk);
  }
  // A text copied while the browser started or the message was up is kept.
  clipboard_.emptyIfUnchanged(content.sequence);
}

}  // namespace hoplark::launcher
