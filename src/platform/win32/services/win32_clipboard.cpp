#include "platform/win32/services/win32_clipboard.h"

#include <cstring>
#include <cwchar>

#include "platform/win32/toolkit/wide_text.h"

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

// Puts a copy of `size` bytes on the open clipboard in `format`.
bool PutData(UINT format, const void* bytes, std::size_t size) {
  if (format == 0) return false;
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!block) return false;
  {
    const GlobalLockGuard lock(block);
    if (!lock.data()) {
      GlobalFree(block);
      return false;
    }
    std::memcpy(lock.data(), bytes, size);
  }
  if (!SetClipboardData(format, block)) {  // the clipboard owns it only on success
    GlobalFree(block);
    return false;
  }
  return true;
}

// The text of the clipboard that the caller holds open.
std::optional<std::string> ReadOpenText() {
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT)) return std::nullopt;
  const HANDLE data = GetClipboardData(CF_UNICODETEXT);
  if (!data) return std::nullopt;
  const GlobalLockGuard lock(data);
  if (!lock.data()) return std::nullopt;
  // Never read past the block, even when a program put text without its NUL.
  const std::size_t capacity = GlobalSize(data) / sizeof(wchar_t);
  const auto* text = static_cast<const wchar_t*>(lock.data());
  return Narrow({text, wcsnlen(text, capacity)});
}

}  // namespace

HWND Win32Clipboard::owner() {
  if (!owner_) {
    owner_.reset(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 GetModuleHandleW(nullptr), nullptr));
  }
  return owner_.get();
}

ClipboardContent Win32Clipboard::read() {
  const ClipboardSession session(owner());
  ClipboardContent content;
  if (session.isOpen()) content.text = ReadOpenText();
  // Taken after the data, still inside the session: a program that renders
  // its text only when asked may change the number while doing so.
  content.sequence = GetClipboardSequenceNumber();
  return content;
}

bool Win32Clipboard::emptyIfUnchanged(std::uint32_t sequence) {
  const ClipboardSession session(owner());
  // While we hold the clipboard open no other program can change it, so the
  // test and the emptying see the same content.
  if (!session.isOpen() || GetClipboardSequenceNumber() != sequence || !EmptyClipboard()) return false;
  if (!PutData(CF_UNICODETEXT, L"", sizeof(wchar_t))) return false;
  // Windows 10 and later: keep the empty text out of the clipboard history
  // and cloud sync, where it would only push the user's own entries away.
  const DWORD no = 0;
  PutData(RegisterClipboardFormatW(L"ExcludeClipboardContentFromMonitorProcessing"), &no, sizeof no);
  PutData(RegisterClipboardFormatW(L"CanIncludeInClipboardHistory"), &no, sizeof no);
  PutData(RegisterClipboardFormatW(L"CanUploadToCloudClipboard"), &no, sizeof no);
  return true;
}

}  // namespace hoplark::platform::win32
