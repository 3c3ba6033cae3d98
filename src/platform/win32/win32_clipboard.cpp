#include "platform/win32/win32_clipboard.h"

#include <cwchar>

#include "platform/win32/wide_text.h"

namespace hoplark::platform::win32 {
namespace {

// Opens the clipboard for the scope. Another program may hold it for a
// moment: try for about half a second, sleeping between tries.
class ClipboardSession {
 public:
  explicit ClipboardSession(HWND owner) {
    constexpr int kTries = 25;
    constexpr DWORD kWaitMilliseconds = 20;
    for (int attempt = 0; attempt < kTries && !open_; ++attempt) {
      if (attempt > 0) Sleep(kWaitMilliseconds);
      open_ = OpenClipboard(owner) != FALSE;
    }
  }
  ~ClipboardSession() {
    if (open_) CloseClipboard();
  }
  ClipboardSession(const ClipboardSession&) = delete;
  ClipboardSession& operator=(const ClipboardSession&) = delete;

  bool isOpen() const { return open_; }

 private:
  bool open_ = false;
};

}  // namespace

HWND Win32Clipboard::owner() {
  if (!owner_) {
    owner_.reset(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 GetModuleHandleW(nullptr), nullptr));
  }
  return owner_.get();
}

std::uint32_t Win32Clipboard::sequenceNumber() { return GetClipboardSequenceNumber(); }

std::optional<std::string> Win32Clipboard::readText() {
  const ClipboardSession session(owner());
  if (!session.isOpen() || !IsClipboardFormatAvailable(CF_UNICODETEXT)) return std::nullopt;
  const HANDLE data = GetClipboardData(CF_UNICODETEXT);
  if (!data) return std::nullopt;
  const GlobalLockGuard lock(data);
  if (!lock.data()) return std::nullopt;
  // Never read past the block, even when a program put text without its NUL.
  const std::size_t capacity = GlobalSize(data) / sizeof(wchar_t);
  const auto* text = static_cast<const wchar_t*>(lock.data());
  return Narrow({text, wcsnlen(text, capacity)});
}

bool Win32Clipboard::replaceWithEmptyText() {
  const ClipboardSession session(owner());
  if (!session.isOpen() || !EmptyClipboard()) return false;
  const HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(wchar_t));
  if (!empty) return false;
  if (!SetClipboardData(CF_UNICODETEXT, empty)) {  // the clipboard owns it only on success
    GlobalFree(empty);
    return false;
  }
  return true;
}

}  // namespace hoplark::platform::win32
