// The three readings of the stored hotkey value: the settings file read
// through the profile (ReadHotkey, ReadIniString), the host's reading of what
// to register and the editor's reading of what to show. Two halves:
//  - a choice made in the editor, saved and read back, is what was chosen,
//    and the host registers exactly that;
//  - whatever the file holds, the readings agree: a key the editor shows is
//    the key the host registers, and a flag the editor shows the host counts.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <fuzzer/FuzzedDataProvider.h>

#include "fakes/data_folder.h"
#include "fakes/fake_disk.h"
#include "fakes/fake_profile.h"
#include "invariant.h"
#include "settings/hotkey_value.h"
#include "settings/key_codes.h"
#include "settings/read_ini_string.h"
#include "settings/settings_file.h"
#include "text/utf8.h"

namespace hoplark::fuzz {
namespace {

using settings::HotkeyChoice;

using fakes::kDataFolder;
using fakes::kDataPath;

struct Settings {
  Settings() { disk.folders.insert(kDataFolder); }
  std::string file() const { return settings::SettingsFilePath(kDataPath); }

  fakes::FakeDisk disk;
  fakes::FakeProfile profile{disk};
};

unsigned ModifiersOf(const HotkeyChoice& choice) {
  return (choice.alt ? settings::kModAlt : 0) | (choice.ctrl ? settings::kModCtrl : 0) |
         (choice.shift ? settings::kModShift : 0) | (choice.winKey ? settings::kModWinKey : 0);
}

const settings::KeyEntry* EntryNamed(std::string_view name) {
  for (const auto& key : settings::KeyTable()) {
    if (key.name == name) return &key;
  }
  return nullptr;
}

std::string Describe(const HotkeyChoice& choice) {
  return std::string(choice.alt ? "A" : "-") + (choice.ctrl ? "C" : "-") + (choice.shift ? "S" : "-") +
         (choice.winKey ? "W" : "-") + " key '" + choice.keyName + "'";
}

// Editor's save, then the host's load and the editor's next activation.
void CheckChoiceRoundTrip(FuzzedDataProvider& input) {
  HotkeyChoice chosen{input.ConsumeBool(), input.ConsumeBool(), input.ConsumeBool(), input.ConsumeBool(), {}};
  const auto table = settings::KeyTable();
  const auto pick = input.ConsumeIntegralInRange<std::size_t>(0, table.size() + 1);
  if (pick < table.size()) {
    chosen.keyName = std::string(table[pick].name);
    // A small letter names the same key as its capital.
    if (chosen.keyName.size() == 1 && chosen.keyName[0] >= 'A' && chosen.keyName[0] <= 'Z' && input.ConsumeBool()) {
      chosen.keyName[0] = static_cast<char>(chosen.keyName[0] - 'A' + 'a');
    }
  } else if (pick == table.size() + 1) {
    chosen.keyName = input.ConsumeRandomLengthString(8);
  }

  // As the editor saves and the host then loads.
  Settings store;
  const std::string value = settings::BuildHotkeyValue(chosen);
  Require(!settings::WriteHotkey(store.profile, kDataPath, settings::WithoutMarker(value)), "the value is written");
  const std::string hotkey = settings::ReadHotkey(store.profile, kDataPath);

  const std::string shownKey = settings::KeyCodeToName(settings::KeyNameToCode(chosen.keyName));
  const auto* entry = EntryNamed(shownKey);
  HotkeyChoice expected = chosen;
  expected.keyName = shownKey;
  Require(settings::HotkeyChoiceFromValue(hotkey) == expected, "the editor reads back what was chosen",
          Describe(chosen) + " stored as '" + value + "'");

  const auto registered = settings::HostHotkeyFromValue(hotkey);
  if (entry) {
    Require(registered && registered->modifiers == ModifiersOf(chosen) && registered->virtualKey == entry->virtualKey,
            "the host registers what was chosen", Describe(chosen) + " stored as '" + value + "'");
  } else {
    Require(!registered, "a value without a key registers nothing", value);
  }
}

// Any file content: the readings stay within their bounds and agree.
void CheckReadingsAgree(const std::string& content) {
  Settings store;
  store.disk.files[store.file()] = content;
  const std::string stored = store.profile.readString("General", "Hotkey", settings::kDefaultHotkeyValue, store.file());
  const std::string read = settings::ReadIniString(store.profile, "General", "Hotkey",
                                                   settings::kDefaultHotkeyValue, store.file());
  Require(read == text::FirstCharacters(stored, settings::kLongestIniValue),
          "ReadIniString gives the stored value cut to 254 characters");
  const std::string hotkey = settings::ReadHotkey(store.profile, kDataPath);

  const auto registered = settings::HostHotkeyFromValue(hotkey);
  const HotkeyChoice shown = settings::HotkeyChoiceFromValue(hotkey);
  if (registered) {
    Require(registered->modifiers <= 15 && registered->virtualKey <= 0xFFFF, "the host's hotkey is in range");
    Require((registered->modifiers & ModifiersOf(shown)) == ModifiersOf(shown),
            "a flag the editor shows is a flag the host registers", hotkey);
  }
  if (!shown.keyName.empty()) {
    const auto* entry = EntryNamed(shown.keyName);
    Require(entry != nullptr, "the editor shows only keys of the table", shown.keyName);
    Require(registered && registered->virtualKey == entry->virtualKey,
            "the key the editor shows is the key the host registers", hotkey);
  }

  // Saving what the editor shows, unchanged, stores the same choice again.
  Settings again;
  const std::string saved = settings::BuildHotkeyValue(shown);
  settings::WriteHotkey(again.profile, kDataPath, settings::WithoutMarker(saved));
  Require(settings::HotkeyChoiceFromValue(settings::ReadHotkey(again.profile, kDataPath)) == shown,
          "a choice read and saved again reads back the same", Describe(shown));
}

}  // namespace
}  // namespace hoplark::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  hoplark::fuzz::CheckChoiceRoundTrip(input);
  // The rest as the whole file, and as the value of a well-formed entry.
  const std::string rest = input.ConsumeRemainingBytesAsString();
  hoplark::fuzz::CheckReadingsAgree(rest);
  hoplark::fuzz::CheckReadingsAgree("[General]\r\nHotKey=" + rest + "\r\n");
  return 0;
}
