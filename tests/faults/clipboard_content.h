#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Clipboard contents as other programs put them there, including ones that
// break the rules (text without its NUL) and ones without text at all.
namespace hoplark::faults {

struct ClipboardBlock {
  UINT format;
  std::string bytes;  // the memory block exactly, nothing added
};

// Empties the clipboard and puts these blocks on it; false when it could not.
bool PutOnClipboard(const std::vector<ClipboardBlock>& blocks);

// UTF-16 bytes of `text`, with no NUL unless the text holds one.
std::string Utf16Bytes(const std::wstring& text);
// A 2x2 device-independent bitmap, as a picture copied from a paint program.
std::string SmallPicture();

}  // namespace hoplark::faults
