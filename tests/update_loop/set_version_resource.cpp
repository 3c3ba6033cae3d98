// Gives a built program another version, as a newer release of the same
// sources would have: the numbers of its version resource (file and
// product) and its FileVersion and ProductVersion texts. The update loop's
// tests make their newer release this way rather than building the tree
// twice. Runs under Wine, with Windows' own resource functions.
// Usage: set_version_resource.exe PROGRAM.exe MAJOR.MINOR.PATCH
// Exit code 0 when the program reads back the new version.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

namespace {

// One node of a VS_VERSIONINFO tree: wLength, wValueLength, wType, the key,
// the value and the children, each part aligned on 32 bits.
struct VersionNode {
  WORD type = 0;  // 1: the value is text (wValueLength counts UTF-16 units)
  std::wstring key;
  std::vector<BYTE> value;
  WORD valueLength = 0;
  std::vector<VersionNode> children;
};

std::size_t Aligned(std::size_t offset) { return (offset + 3) & ~std::size_t{3}; }

WORD WordAt(const BYTE* data) {
  WORD word;
  std::memcpy(&word, data, sizeof word);
  return word;
}

std::optional<VersionNode> ParseNode(const BYTE* data, std::size_t available) {
  if (available < 6) return std::nullopt;
  const std::size_t length = WordAt(data);
  if (length < 6 || length > available) return std::nullopt;
  VersionNode node;
  node.valueLength = WordAt(data + 2);
  node.type = WordAt(data + 4);
  std::size_t offset = 6;
  for (;;) {
    if (offset + 2 > length) return std::nullopt;
    const wchar_t unit = static_cast<wchar_t>(WordAt(data + offset));
    offset += 2;
    if (unit == 0) break;
    node.key.push_back(unit);
  }
  offset = Aligned(offset);
  const std::size_t valueBytes = node.type == 1 ? std::size_t{node.valueLength} * 2 : node.valueLength;
  if (offset + valueBytes > length) return std::nullopt;
  node.value.assign(data + offset, data + offset + valueBytes);
  offset = Aligned(offset + valueBytes);
  while (offset < length) {
    auto child = ParseNode(data + offset, length - offset);
    if (!child) return std::nullopt;
    const std::size_t childLength = WordAt(data + offset);
    node.children.push_back(std::move(*child));
    offset = Aligned(offset + childLength);
  }
  return node;
}

void AppendWord(std::vector<BYTE>& out, WORD word) {
  out.push_back(static_cast<BYTE>(word & 0xFF));
  out.push_back(static_cast<BYTE>(word >> 8));
}

void PadTo32Bits(std::vector<BYTE>& out) {
  while (out.size() % 4) out.push_back(0);
}

std::vector<BYTE> Serialize(const VersionNode& node) {
  std::vector<BYTE> out;
  AppendWord(out, 0);  // the length, set below
  AppendWord(out, node.valueLength);
  AppendWord(out, node.type);
  for (const wchar_t unit : node.key) AppendWord(out, static_cast<WORD>(unit));
  AppendWord(out, 0);
  PadTo32Bits(out);
  out.insert(out.end(), node.value.begin(), node.value.end());
  for (const auto& child : node.children) {
    PadTo32Bits(out);
    const auto bytes = Serialize(child);
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  const auto length = static_cast<WORD>(out.size());
  out[0] = static_cast<BYTE>(length & 0xFF);
  out[1] = static_cast<BYTE>(length >> 8);
  return out;
}

void SetText(VersionNode& node, const std::wstring& text) {
  node.value.clear();
  for (const wchar_t unit : text) AppendWord(node.value, static_cast<WORD>(unit));
  AppendWord(node.value, 0);
  node.valueLength = static_cast<WORD>(text.size() + 1);
}

// The version texts in every string table; how many were set.
int SetVersionTexts(VersionNode& node, const std::wstring& text) {
  int set = 0;
  if (node.type == 1 && (node.key == L"FileVersion" || node.key == L"ProductVersion")) {
    SetText(node, text);
    ++set;
  }
  for (auto& child : node.children) set += SetVersionTexts(child, text);
  return set;
}

struct ResourceLanguage {
  WORD language = 0;
  bool found = false;
};

BOOL CALLBACK TakeLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR context) {
  auto* found = reinterpret_cast<ResourceLanguage*>(context);
  found->language = language;
  found->found = true;
  return FALSE;  // the first is the one
}

// The version resource's bytes and language, read before the file is opened
// for the update (a module loaded as data holds the file open).
std::optional<std::pair<std::vector<BYTE>, WORD>> ReadVersionResource(const wchar_t* program) {
  HMODULE module = LoadLibraryExW(program, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (!module) return std::nullopt;
  std::optional<std::pair<std::vector<BYTE>, WORD>> result;
  ResourceLanguage language;
  EnumResourceLanguagesW(module, MAKEINTRESOURCEW(16), MAKEINTRESOURCEW(VS_VERSION_INFO), TakeLanguage,
                         reinterpret_cast<LONG_PTR>(&language));
  HRSRC found = FindResourceExW(module, MAKEINTRESOURCEW(16), MAKEINTRESOURCEW(VS_VERSION_INFO), language.language);
  HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (language.found && bytes) {
    const auto* begin = static_cast<const BYTE*>(bytes);
    result.emplace(std::vector<BYTE>(begin, begin + SizeofResource(module, found)), language.language);
  }
  FreeLibrary(module);
  return result;
}

// The file version's numbers and text as the program reads them itself.
std::optional<std::wstring> VersionOfFile(const wchar_t* program) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(program, &ignored);
  if (size == 0) return std::nullopt;
  std::vector<BYTE> block(size);
  if (!GetFileVersionInfoW(program, 0, size, block.data())) return std::nullopt;
  VS_FIXEDFILEINFO* info = nullptr;
  UINT infoSize = 0;
  if (!VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&info), &infoSize) || !info) return std::nullopt;
  wchar_t* text = nullptr;
  UINT textSize = 0;
  std::wstring fileVersion;
  if (VerQueryValueW(block.data(), L"\\StringFileInfo\\040904B0\\FileVersion", reinterpret_cast<void**>(&text),
                     &textSize) && text) {
    fileVersion = text;
  }
  return std::to_wstring(HIWORD(info->dwFileVersionMS)) + L"." + std::to_wstring(LOWORD(info->dwFileVersionMS)) +
         L"." + std::to_wstring(LOWORD(info->dwFileVersionLS)) + L" " + fileVersion;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  unsigned major = 0, minor = 0, patch = 0;
  wchar_t rest = 0;
  if (argc != 3 || std::swscanf(argv[2], L"%u.%u.%u%lc", &major, &minor, &patch, &rest) != 3 || major > 0xFFFF ||
      minor > 0xFFFF || patch > 0xFFFF) {
    std::fputs("usage: set_version_resource.exe PROGRAM.exe MAJOR.MINOR.PATCH\n", stderr);
    return 2;
  }
  const wchar_t* program = argv[1];
  const std::wstring text = argv[2];
  const auto resource = ReadVersionResource(program);
  auto root = resource ? ParseNode(resource->first.data(), resource->first.size()) : std::nullopt;
  if (!root || root->value.size() != sizeof(VS_FIXEDFILEINFO)) {
    std::fwprintf(stderr, L"set_version_resource: %ls has no readable version resource\n", program);
    return 1;
  }
  VS_FIXEDFILEINFO info;
  std::memcpy(&info, root->value.data(), sizeof info);
  // The program's own layout: major, minor, 0, patch (the revision).
  info.dwFileVersionMS = info.dwProductVersionMS = MAKELONG(minor, major);
  info.dwFileVersionLS = info.dwProductVersionLS = MAKELONG(patch, 0);
  std::memcpy(root->value.data(), &info, sizeof info);
  if (SetVersionTexts(*root, text) == 0) {
    std::fwprintf(stderr, L"set_version_resource: %ls has no version text\n", program);
    return 1;
  }
  auto bytes = Serialize(*root);

  HANDLE update = BeginUpdateResourceW(program, FALSE);
  if (!update) {
    std::fwprintf(stderr, L"set_version_resource: cannot open %ls (%lu)\n", program, GetLastError());
    return 1;
  }
  if (!UpdateResourceW(update, MAKEINTRESOURCEW(16), MAKEINTRESOURCEW(VS_VERSION_INFO), resource->second,
                       bytes.data(), static_cast<DWORD>(bytes.size())) ||
      !EndUpdateResourceW(update, FALSE)) {
    std::fwprintf(stderr, L"set_version_resource: cannot write %ls (%lu)\n", program, GetLastError());
    EndUpdateResourceW(update, TRUE);
    return 1;
  }
  const auto readBack = VersionOfFile(program);
  const std::wstring expected = text + L" " + text;
  if (!readBack || *readBack != expected) {
    std::fwprintf(stderr, L"set_version_resource: %ls reads back as %ls\n", program,
                  readBack ? readBack->c_str() : L"nothing");
    return 1;
  }
  std::wprintf(L"%ls: %ls\n", program, text.c_str());
  return 0;
}
