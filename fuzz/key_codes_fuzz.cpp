// KeyNameToCode and KeyCodeToName on any text: a name that gives a code is a
// key of the table and comes back from the code as its upper-case name; a
// code that names a key is that key's code text, and the host reads it as
// that key's virtual-key code; button indexes and names agree.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "invariant.h"
#include "settings/hotkey_value.h"
#include "settings/key_codes.h"
#include "text/trim.h"

namespace hoplark::fuzz {
namespace {

const settings::KeyEntry* EntryNamed(std::string_view name) {
  for (const auto& key : settings::KeyTable()) {
    if (key.name == name) return &key;
  }
  return nullptr;
}

std::string UpperIfSmallLetter(std::string_view name) {
  std::string upper(name);
  if (upper.size() == 1 && upper[0] >= 'a' && upper[0] <= 'z') upper[0] = static_cast<char>(upper[0] - 'a' + 'A');
  return upper;
}

void CheckAsName(std::string_view text) {
  const std::string code = settings::KeyNameToCode(text);
  const auto* entry = EntryNamed(UpperIfSmallLetter(text));
  if (!entry) {
    Require(code.empty(), "a text that is no key name gives no code", text);
    return;
  }
  Require(code == entry->codeText, "a key name gives its key's code text", text);
  Require(settings::KeyCodeToName(code) == entry->name, "KeyCodeToName(KeyNameToCode(n)) is n in upper case", text);
  const auto button = settings::ButtonOfKeyName(entry->name);
  Require(button && settings::KeyNameOfButton(*button) == entry->name, "the key's button carries its name", text);
}

void CheckAsCode(std::string_view text) {
  const std::string name = settings::KeyCodeToName(text);
  if (name.empty()) return;
  const auto* entry = EntryNamed(name);
  Require(entry != nullptr, "KeyCodeToName gives only names of the table", name);
  Require(text::TrimSpaces(text) == entry->codeText, "only a key's exact code text names it", text);
  Require(settings::KeyNameToCode(name) == entry->codeText, "KeyNameToCode(KeyCodeToName(c)) is c", text);
  Require(settings::ParseKeyCode(text) == entry->virtualKey, "the host reads the code as the key's virtual key", text);
}

}  // namespace
}  // namespace hoplark::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  hoplark::fuzz::CheckAsName(text);
  hoplark::fuzz::CheckAsCode(text);
  return 0;
}
