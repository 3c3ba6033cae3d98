#include "launcher/address_from_text.h"

#include <array>

#include "launcher/mail_providers.h"
#include "text/lower_case.h"
#include "text/trim.h"

namespace hoplark::launcher {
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

bool HasWebScheme(std::string_view text) {
  static constexpr std::array<std::string_view, 4> kPrefixes{
      "http://www.", "http://", "https://www.", "https://"};
  for (const auto prefix : kPrefixes) {
    if (StartsWithIgnoringAsciiCase(text, prefix)) return true;
  }
  return false;
}

}  // namespace

std::string AddressFromText(std::string_view text) {
  if (HasWebScheme(text)) return std::string(text);

  const auto at = text.find('@');
  if (at == std::string_view::npos) return "http://" + std::string(text);

  const std::string_view userPart = text.substr(0, at);
  const std::string lowerDomain = text::ToLowerCase(text.substr(at + 1));
  const std::string_view domain = text::TrimSpaces(lowerDomain);

  for (const auto& provider : MailProviders()) {
    if (domain == provider.mailDomain) {
      return std::string(provider.addressPrefix) + std::string(userPart);
    }
  }
  return "http://www." + std::string(domain);
}

}  // namespace hoplark::launcher
