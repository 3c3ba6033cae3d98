#include "clipboard_content.h"

#include <cstring>

#include "support/wait.h"

namespace hoplark::faults {
namespace {

HWND ClipboardOwner() {
  static const HWND owner =
      CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
  return owner;
}

}  // namespace

bool PutOnClipboard(const std::vector<ClipboardBlock>& blocks) {
  if (!e2e::WaitUntil([] { return OpenClipboard(ClipboardOwner()) != FALSE; })) return false;
  bool put = EmptyClipboard() != FALSE;
  for (const auto& block : blocks) {
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, block.bytes.size());
    if (!memory) {
      put = false;
      continue;
    }
    std::memcpy(GlobalLock(memory), block.bytes.data(), block.bytes.size());
    GlobalUnlock(memory);
    if (!SetClipboardData(block.format, memory)) {
      GlobalFree(memory);
      put = false;
    }
  }
  CloseClipboard();
  return put;
}

std::string Utf16Bytes(const std::wstring& text) {
  return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
}

std::string SmallPicture() {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = 2;
  header.biHeight = 2;
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biCompression = BI_RGB;
  header.biSizeImage = 16;
  std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
  const DWORD pixels[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00FFFFFF};
  bytes.append(reinterpret_cast<const char*>(pixels), sizeof pixels);
  return bytes;
}

}  // namespace hoplark::faults
