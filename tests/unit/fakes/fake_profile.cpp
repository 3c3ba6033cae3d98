#include "fakes/fake_profile.h"

#include <algorithm>
#include <optional>
#include <sstream>

namespace hoplark::fakes {
namespace {

std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

bool SameName(std::string_view a, std::string_view b) { return AsciiLower(a) == AsciiLower(b); }

std::string_view TrimBlanksAndTabs(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::vector<std::string> Lines(const std::string& content) {
  std::vector<std::string> lines;
  std::istringstream stream(content);
  for (std::string line; std::getline(stream, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::optional<std::string> SectionName(std::string_view line) {
  const auto trimmed = TrimBlanksAndTabs(line);
  if (trimmed.size() < 2 || trimmed.front() != '[' || trimmed.back() != ']') return std::nullopt;
  return std::string(TrimBlanksAndTabs(trimmed.substr(1, trimmed.size() - 2)));
}

struct Entry {
  std::string key;
  std::string value;
};

std::optional<Entry> EntryOf(std::string_view line) {
  const auto equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return Entry{std::string(TrimBlanksAndTabs(line.substr(0, equals))),
               std::string(line.substr(equals + 1))};
}

// The line index of the entry, or of the section line, or neither.
struct Place {
  std::optional<std::size_t> section;
  std::optional<std::size_t> entry;
};

Place Find(const std::vector<std::string>& lines, std::string_view section, std::string_view key) {
  Place place;
  bool inSection = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (const auto name = SectionName(lines[i])) {
      inSection = SameName(*name, section);
      if (inSection && !place.section) place.section = i;
    } else if (inSection && !place.entry) {
      if (const auto entry = EntryOf(lines[i]); entry && SameName(entry->key, key)) place.entry = i;
    }
  }
  return place;
}

}  // namespace

std::string FakeProfile::readString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, std::string_view file) {
  reads.push_back({std::string(section), std::string(key), std::string(defaultValue), std::string(file)});
  const auto found = disk_.files.find(file);
  if (found == disk_.files.end() || disk_.refusesPlaceOf(file)) return std::string(defaultValue);
  const auto lines = Lines(found->second);
  const auto place = Find(lines, section, key);
  if (!place.entry) return std::string(defaultValue);
  const std::string stored = EntryOf(lines[*place.entry])->value;
  auto value = TrimBlanksAndTabs(stored);
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

std::optional<platform::Failure> FakeProfile::writeString(std::string_view section,
                                                          std::string_view key,
                                                          std::string_view value,
                                                          std::string_view file) {
  writes.push_back({std::string(section), std::string(key), std::string(value), std::string(file)});
  if (!writeFailures.empty()) {
    auto failure = std::move(writeFailures.front());
    writeFailures.pop_front();
    return failure;
  }
  if (disk_.refusesPlaceOf(file)) {
    return platform::Failure{platform::kRefusedPlaceError,
                             "The object manager encountered a reparse point while retrieving an object."};
  }
  if (!disk_.hasFolder(FakeDisk::ParentOf(file))) {
    return platform::Failure{3, "The system cannot find the path specified."};
  }

  auto lines = Lines(disk_.files[std::string(file)]);
  const auto place = Find(lines, section, key);
  const std::string entryLine = std::string(key) + "=" + std::string(value);
  if (place.entry) {
    lines[*place.entry] = entryLine;
  } else if (place.section) {
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*place.section + 1), entryLine);
  } else {
    std::string sectionLine(1, '[');
    sectionLine.append(section).append(1, ']');
    lines.push_back(sectionLine);
    lines.push_back(entryLine);
  }
  std::string content;
  for (const auto& line : lines) content += line + "\r\n";
  disk_.files[std::string(file)] = content;
  return std::nullopt;
}

}  // namespace hoplark::fakes
