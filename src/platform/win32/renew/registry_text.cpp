/*
 * Reads and writes single registry values, with both the readers and the writer set to the 64-bit
 * view so that they meet at the same key.
 */
#include "platform/win32/renew/registry_text.h"

namespace hoplark::platform::win32 {

std::optional<std::wstring> ReadRegistryText(HKEY root, const wchar_t* key, const wchar_t* name) {
  // The value may change between the two calls: asked again while it grows.
  for (int attempt = 0; attempt < 3; ++attempt) {
    DWORD bytes = 0;
    constexpr DWORD kFlags = RRF_RT_REG_SZ | RRF_SUBKEY_WOW6464KEY;
    if (RegGetValueW(root, key, name, kFlags, nullptr, nullptr, &bytes) != ERROR_SUCCESS) return std::nullopt;
    // One character more than the size asks for: "abc" with its null is 8 bytes, so 8 / 2 + 1 = 5
    // characters, offered below as 10 bytes.
    std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
    bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    const LSTATUS status = RegGetValueW(root, key, name, kFlags, nullptr, text.data(), &bytes);
    // The value outgrew the buffer since its size was asked, so the next round asks again; after
    // three such rounds the result is nothing.
    if (status == ERROR_MORE_DATA) continue;
    if (status != ERROR_SUCCESS) return std::nullopt;
    text.resize(text.find(L'\0'));  // RegGetValueW ends the text with a null
    return text;
  }
  return std::nullopt;
}

std::optional<std::uint64_t> ReadRegistryNumber(HKEY root, const wchar_t* key, const wchar_t* name) {
  std::uint64_t value = 0;
  DWORD bytes = sizeof value;
  if (RegGetValueW(root, key, name, RRF_RT_REG_QWORD | RRF_SUBKEY_WOW6464KEY, nullptr, &value, &bytes) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  return value;
}

bool WriteRegistryNumber(HKEY root, const wchar_t* key, const wchar_t* name, std::uint64_t value) {
  HKEY opened = nullptr;
  if (RegCreateKeyExW(root, key, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE | KEY_WOW64_64KEY, nullptr,
                      &opened, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  // The status is kept rather than returned at once, so that the key is closed on failure too.
  const LSTATUS status =
      RegSetValueExW(opened, name, 0, REG_QWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  RegCloseKey(opened);
  return status == ERROR_SUCCESS;
}

}  // namespace hoplark::platform::win32
