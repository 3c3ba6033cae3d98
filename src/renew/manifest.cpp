#include "renew/manifest.h"

#include <array>
#include <charconv>
#include <tuple>

namespace hoplark::renew {

namespace {

constexpr std::array<std::string_view, 10> kKeys{
    "format", "product", "serial", "issued", "expires", "version", "setup", "setup-size", "setup-sha256",
    "notes-sha256"};

bool IsDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Decimal, no sign and no leading zero, at most 18 digits (so it fits).
std::optional<std::uint64_t> ParseCount(std::string_view text) {
  if (!IsDigits(text) || text.size() > 18 || (text.size() > 1 && text.front() == '0')) return std::nullopt;
  std::uint64_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

unsigned DaysInMonth(int year, unsigned month) {
  constexpr std::array<unsigned, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

std::optional<platform::CivilDate> ParseDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto year = text.substr(0, 4), month = text.substr(5, 2), day = text.substr(8, 2);
  if (!IsDigits(year) || !IsDigits(month) || !IsDigits(day)) return std::nullopt;
  platform::CivilDate date;
  std::from_chars(year.data(), year.data() + 4, date.year);
  std::from_chars(month.data(), month.data() + 2, date.month);
  std::from_chars(day.data(), day.data() + 2, date.day);
  if (date.year < 2000 || date.month < 1 || date.month > 12) return std::nullopt;
  if (date.day < 1 || date.day > DaysInMonth(date.year, date.month)) return std::nullopt;
  return date;
}

bool IsSha256Text(std::string_view text) {
  if (text.size() != 64) return false;
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

bool IsProductName(std::string_view text) {
  if (text.empty() || text.size() > 64) return false;
  for (const char c : text) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.')) {
      return false;
    }
  }
  return true;
}

// A path under the site: "/hlk/" and then plain names joined by single
// slashes; no "." step and no ".." anywhere (not even inside a name, which
// no server need tell from a step), no query, nothing to escape.
bool IsSitePath(std::string_view path) {
  if (!path.starts_with("/hlk/") || path.size() > 200 || path.ends_with('/')) return false;
  if (path.find("..") != std::string_view::npos) return false;
  std::string_view rest = path.substr(1);
  while (!rest.empty()) {
    const auto slash = rest.find('/');
    const auto name = rest.substr(0, slash);
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name) {
      if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_')) {
        return false;
      }
    }
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  return true;
}

ParsedManifest Unreadable() { return {std::nullopt, ManifestFault::Unreadable}; }

}  // namespace

bool IsEarlier(const platform::CivilDate& a, const platform::CivilDate& b) {
  return std::tie(a.year, a.month, a.day) < std::tie(b.year, b.month, b.day);
}

ParsedManifest ParseManifest(std::string_view bytes) {
  if (bytes.size() > kLargestManifest || !bytes.ends_with('\n')) return Unreadable();
  // The format comes first: a later one may have other keys, and is told
  // apart so that the message can say this updater is too old for it.
  const auto firstLine = bytes.substr(0, bytes.find('\n'));
  if (!firstLine.starts_with("format=")) return Unreadable();
  const auto formatNumber = ParseCount(firstLine.substr(7));
  if (!formatNumber) return Unreadable();
  if (*formatNumber > kManifestFormat) return {std::nullopt, ManifestFault::LaterFormat};
  if (*formatNumber != kManifestFormat) return Unreadable();

  std::array<std::string_view, kKeys.size()> values{};
  std::size_t index = 0;
  while (!bytes.empty()) {
    const auto end = bytes.find('\n');
    const auto line = bytes.substr(0, end);
    bytes.remove_prefix(end + 1);
    if (index == kKeys.size()) return Unreadable();
    const auto& key = kKeys[index];
    if (!line.starts_with(key) || line.substr(key.size(), 1) != "=") return Unreadable();
    values[index++] = line.substr(key.size() + 1);
  }
  if (index != kKeys.size()) return Unreadable();
  [[maybe_unused]] const auto [format, product, serial, issued, expires, version, setup, setupSize, setupSha256, notesSha256] = values;

  Manifest manifest;
  manifest.format = kManifestFormat;
  if (!IsProductName(product)) return Unreadable();
  manifest.product = product;
  const auto serialNumber = ParseCount(serial);
  const auto issuedDate = ParseDate(issued);
  const auto expiresDate = ParseDate(expires);
  const auto versionNumber = update::ParseVersionNumber(version);
  const auto size = ParseCount(setupSize);
  if (!serialNumber || !issuedDate || !expiresDate || !versionNumber || !size) return Unreadable();
  if (IsEarlier(*expiresDate, *issuedDate)) return Unreadable();
  if (*size == 0 || *size > kLargestSetup) return Unreadable();
  if (!IsSitePath(setup) || !IsSha256Text(setupSha256) || !IsSha256Text(notesSha256)) return Unreadable();
  manifest.serial = *serialNumber;
  manifest.issued = *issuedDate;
  manifest.expires = *expiresDate;
  manifest.version = *versionNumber;
  manifest.setupPath = setup;
  manifest.setupSize = *size;
  manifest.setupSha256 = setupSha256;
  manifest.notesSha256 = notesSha256;
  return {manifest, ManifestFault::Unreadable};
}

}  // namespace hoplark::renew
