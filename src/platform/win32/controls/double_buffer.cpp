#include "platform/win32/controls/double_buffer.h"

namespace hoplark::platform::win32 {

DoubleBuffer::DoubleBuffer(HWND window) : window_(window) {
  BeginPaint(window_, &paint_);
  GetClientRect(window_, &client_);
  if (!paint_.hdc || IsRectEmpty(&client_)) return;
  memory_.reset(CreateCompatibleDC(paint_.hdc));
  bitmap_.reset(CreateCompatibleBitmap(paint_.hdc, client_.right, client_.bottom));
  if (!memory_ || !bitmap_) {
    memory_.reset();
    return;
  }
  previousBitmap_ = SelectObject(memory_.get(), bitmap_.get());
}

DoubleBuffer::~DoubleBuffer() {
  if (memory_) {
    const RECT& r = paint_.rcPaint;
    BitBlt(paint_.hdc, r.left, r.top, r.right - r.left, r.bottom - r.top, memory_.get(), r.left, r.top, SRCCOPY);
    SelectObject(memory_.get(), previousBitmap_);
  }
  EndPaint(window_, &paint_);
}

}  // namespace hoplark::platform::win32
