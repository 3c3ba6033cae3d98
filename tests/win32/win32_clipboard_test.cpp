// What the clipboard adapter reads from what other programs put there: blocks
// without their NUL, embedded NULs, ANSI text only, a picture only, nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/toolkit/handles.h"
#include "platform/win32/services/win32_clipboard.h"

namespace hoplark::platform::win32 {
namespace {

// A block of exactly `size` bytes holding `bytes`: no NUL is added.
HGLOBAL Block(const void* bytes, std::size_t size) {
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!block) return nullptr;
  {
    const GlobalLockGuard lock(block);
    std::memcpy(lock.data(), bytes, size);
  }
  return block;
}

HGLOBAL WideBlock(std::wstring_view text) { return Block(text.data(), text.size() * sizeof(wchar_t)); }
HGLOBAL AnsiBlock(std::string_view text) { return Block(text.data(), text.size()); }

// A device-independent bitmap of one white pixel.
HGLOBAL DibBlock() {
  struct {
    BITMAPINFOHEADER header;
    DWORD pixel;
  } dib{{sizeof(BITMAPINFOHEADER), 1, 1, 1, 32, BI_RGB, 4, 0, 0, 0, 0}, 0x00FFFFFF};
  return Block(&dib, sizeof dib);
}

struct Put {
  UINT format;
  std::function<HANDLE()> data;
};

struct ClipboardCase {
  const char* name;
  std::vector<Put> puts;  // nothing: an empty clipboard
  std::optional<std::string> text;
  // Wine writes a NUL over the last character of a text block that has none
  // when the text is put on the clipboard; Windows keeps the block as it is.
  std::optional<std::string> textUnderWine = text;
};

bool UnderWine() { return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }

class Win32ClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    owner_.reset(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr),
                                 nullptr));
    ASSERT_TRUE(owner_);
  }

  // As another program copies: the clipboard emptied, then each format put.
  void copy(const std::vector<Put>& puts) {
    ASSERT_TRUE(OpenClipboard(owner_.get()));
    EmptyClipboard();
    for (const auto& put : puts) {
      const HANDLE data = put.data();
      ASSERT_TRUE(data);
      if (!SetClipboardData(put.format, data)) {
        ADD_FAILURE() << "format " << put.format << " refused";
        if (put.format != CF_BITMAP) GlobalFree(data);
      }
    }
    CloseClipboard();
  }

  UniqueWindow owner_;
};

TEST_F(Win32ClipboardTest, ReadsTheTextUpToItsEndAndNeverPastTheBlock) {
  const ClipboardCase cases[] = {
      {"a text with its NUL", {{CF_UNICODETEXT, [] { return WideBlock({L"example.com", 12}); }}}, "example.com"},
      {"a block of exactly the characters, no NUL",
       {{CF_UNICODETEXT, [] { return WideBlock(L"example.com"); }}}, "example.com", "example.co"},
      {"one character, no NUL", {{CF_UNICODETEXT, [] { return WideBlock(L"x"); }}}, "x", ""},
      {"the text ends at the first of several NULs",
       {{CF_UNICODETEXT, [] { return WideBlock({L"first\0second\0", 13}); }}}, "first"},
      {"a NUL first is an empty text", {{CF_UNICODETEXT, [] { return WideBlock({L"\0tail", 6}); }}}, ""},
      {"Cyrillic", {{CF_UNICODETEXT, [] { return WideBlock({L"пример.рф", 10}); }}}, "пример.рф"},
      {"ANSI text only: the system makes the Unicode text",
       {{CF_TEXT, [] { return AnsiBlock({"example.com", 12}); }}}, "example.com"},
      {"ANSI text without its NUL", {{CF_TEXT, [] { return AnsiBlock("example.com"); }}}, "example.com",
       "example.co"},
      {"a device-independent bitmap only", {{CF_DIB, DibBlock}}, std::nullopt},
      {"a bitmap only", {{CF_BITMAP, [] { return static_cast<HANDLE>(CreateBitmap(1, 1, 1, 32, nullptr)); }}},
       std::nullopt},
      {"a picture and a text", {{CF_DIB, DibBlock}, {CF_UNICODETEXT, [] { return WideBlock({L"pic.example", 12}); }}},
       "pic.example"},
      {"an empty clipboard", {}, std::nullopt},
  };
  const bool underWine = UnderWine();
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    copy(row.puts);
    Win32Clipboard clipboard;
    const auto content = clipboard.read();
    EXPECT_EQ(content.text, underWine ? row.textUnderWine : row.text);
    EXPECT_EQ(content.sequence, GetClipboardSequenceNumber());
  }
}

TEST_F(Win32ClipboardTest, EmptiesOnlyWhatItRead) {
  copy({{CF_UNICODETEXT, [] { return WideBlock({L"first.example", 14}); }}});
  Win32Clipboard clipboard;
  const auto first = clipboard.read();
  copy({{CF_UNICODETEXT, [] { return WideBlock({L"second.example", 15}); }}});
  EXPECT_FALSE(clipboard.emptyIfUnchanged(first.sequence));
  EXPECT_EQ(clipboard.read().text, "second.example");

  const auto second = clipboard.read();
  EXPECT_TRUE(clipboard.emptyIfUnchanged(second.sequence));
  EXPECT_EQ(clipboard.read().text, "");
}

}  // namespace
}  // namespace hoplark::platform::win32
