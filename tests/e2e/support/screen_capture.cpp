#include "support/screen_capture.h"

#include <algorithm>
#include <fstream>

namespace hoplark::e2e {

ScreenCapture::ScreenCapture(const RECT& screenRect)
    : left_(screenRect.left),
      top_(screenRect.top),
      width_(std::max<int>(0, screenRect.right - screenRect.left)),
      height_(std::max<int>(0, screenRect.bottom - screenRect.top)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {
  if (pixels_.empty()) return;
  const HDC screen = GetDC(nullptr);
  const HDC memory = CreateCompatibleDC(screen);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, width_, height_);
  const HGDIOBJ previous = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width_, height_, screen, left_, top_, SRCCOPY);
  SelectObject(memory, previous);
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = width_;
  format.bmiHeader.biHeight = -height_;  // top row first
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  GetDIBits(memory, bitmap, 0, static_cast<UINT>(height_), pixels_.data(), &format, DIB_RGB_COLORS);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

COLORREF ScreenCapture::at(POINT screenPoint) const {
  const LONG x = screenPoint.x - left_;
  const LONG y = screenPoint.y - top_;
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return RGB(0, 0, 0);
  const RGBQUAD& pixel = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
  return RGB(pixel.rgbRed, pixel.rgbGreen, pixel.rgbBlue);
}

bool ScreenCapture::anyPixelIn(const RECT& screenRect, COLORREF colour) const {
  for (LONG y = screenRect.top; y < screenRect.bottom; ++y) {
    for (LONG x = screenRect.left; x < screenRect.right; ++x) {
      if (at({x, y}) == colour) return true;
    }
  }
  return false;
}

bool ScreenCapture::save(const std::filesystem::path& file) const {
  const int rowBytes = (width_ * 3 + 3) & ~3;
  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = width_;
  info.biHeight = height_;  // bottom row first, as BMP files keep it
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biCompression = BI_RGB;
  info.biSizeImage = static_cast<DWORD>(rowBytes * height_);
  BITMAPFILEHEADER header{};
  header.bfType = 0x4D42;  // "BM"
  header.bfOffBits = sizeof header + sizeof info;
  header.bfSize = header.bfOffBits + info.biSizeImage;
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&header), sizeof header);
  out.write(reinterpret_cast<const char*>(&info), sizeof info);
  std::vector<char> row(static_cast<std::size_t>(rowBytes), 0);
  for (int y = height_ - 1; y >= 0; --y) {
    for (int x = 0; x < width_; ++x) {
      const RGBQUAD& pixel = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
      row[static_cast<std::size_t>(x) * 3] = static_cast<char>(pixel.rgbBlue);
      row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<char>(pixel.rgbGreen);
      row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<char>(pixel.rgbRed);
    }
    out.write(row.data(), rowBytes);
  }
  return static_cast<bool>(out);
}

}  // namespace hoplark::e2e
