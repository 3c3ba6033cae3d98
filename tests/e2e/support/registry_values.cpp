#include "support/registry_values.h"

#include <memory>
#include <type_traits>

namespace hoplark::e2e {
namespace {

struct KeyCloser {
  void operator()(HKEY key) const { RegCloseKey(key); }
};
using UniqueKey = std::unique_ptr<std::remove_pointer_t<HKEY>, KeyCloser>;

UniqueKey OpenKey(HKEY root, const std::wstring& key, REGSAM access) {
  HKEY opened = nullptr;
  if (RegOpenKeyExW(root, key.c_str(), 0, access | KEY_WOW64_64KEY, &opened) != ERROR_SUCCESS) return nullptr;
  return UniqueKey(opened);
}

UniqueKey CreateKey(HKEY root, const std::wstring& key) {
  HKEY created = nullptr;
  if (RegCreateKeyExW(root, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY, nullptr, &created,
                      nullptr) != ERROR_SUCCESS) {
    return nullptr;
  }
  return UniqueKey(created);
}

// Copies the whole of `from` into `to` (made when missing); true when done.
bool CopyKey(HKEY root, const std::wstring& from, const std::wstring& to) {
  const UniqueKey source = OpenKey(root, from, KEY_READ);
  const UniqueKey target = CreateKey(root, to);
  return source && target && RegCopyTreeW(source.get(), nullptr, target.get()) == ERROR_SUCCESS;
}

void DeleteTree(HKEY root, const std::wstring& key) {
  if (const UniqueKey opened = OpenKey(root, key, KEY_ALL_ACCESS)) RegDeleteTreeW(opened.get(), nullptr);
  RegDeleteKeyExW(root, key.c_str(), KEY_WOW64_64KEY, 0);
}

}  // namespace

bool RegistryKeyExists(HKEY root, const std::wstring& key) { return OpenKey(root, key, KEY_READ) != nullptr; }

std::optional<std::wstring> RegistryText(HKEY root, const std::wstring& key, const std::wstring& value) {
  const UniqueKey opened = OpenKey(root, key, KEY_READ);
  if (!opened) return std::nullopt;
  DWORD type = 0;
  DWORD bytes = 0;
  if (RegQueryValueExW(opened.get(), value.c_str(), nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS ||
      type != REG_SZ) {
    return std::nullopt;
  }
  std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
  if (RegQueryValueExW(opened.get(), value.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text.data()),
                       &bytes) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  text.resize(bytes / sizeof(wchar_t));
  while (!text.empty() && text.back() == L'\0') text.pop_back();
  return text;
}

std::optional<DWORD> RegistryNumber(HKEY root, const std::wstring& key, const std::wstring& value) {
  const UniqueKey opened = OpenKey(root, key, KEY_READ);
  if (!opened) return std::nullopt;
  DWORD type = 0;
  DWORD number = 0;
  DWORD bytes = sizeof number;
  if (RegQueryValueExW(opened.get(), value.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&number), &bytes) !=
          ERROR_SUCCESS ||
      type != REG_DWORD) {
    return std::nullopt;
  }
  return number;
}

void DeleteRegistryKey(HKEY root, const std::wstring& key) { RegDeleteKeyExW(root, key.c_str(), KEY_WOW64_64KEY, 0); }

void DeleteRegistryValue(HKEY root, const std::wstring& key, const std::wstring& value) {
  if (const UniqueKey opened = OpenKey(root, key, KEY_SET_VALUE)) RegDeleteValueW(opened.get(), value.c_str());
}

RegistryKeySetAside::RegistryKeySetAside(HKEY root, std::wstring key)
    : root_(root), key_(std::move(key)), aside_(key_ + L".set-aside") {
  DeleteTree(root_, aside_);
  setAside_ = CopyKey(root_, key_, aside_);
  if (setAside_) DeleteTree(root_, key_);
}

RegistryKeySetAside::~RegistryKeySetAside() {
  if (!setAside_) return;
  DeleteTree(root_, key_);
  CopyKey(root_, aside_, key_);
  DeleteTree(root_, aside_);
}

}  // namespace hoplark::e2e
