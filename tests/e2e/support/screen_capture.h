#pragma once

#include <windows.h>

#include <filesystem>
#include <vector>

namespace hoplark::e2e {

// The pixels of a rectangle of the screen, copied in one piece (reading the
// screen pixel by pixel is slow).
class ScreenCapture {
 public:
  explicit ScreenCapture(const RECT& screenRect);

  int width() const { return width_; }
  int height() const { return height_; }
  // The colour at a point of the screen; black outside the rectangle.
  COLORREF at(POINT screenPoint) const;
  // Whether any pixel of `screenRect` has exactly this colour.
  bool anyPixelIn(const RECT& screenRect, COLORREF colour) const;
  // Writes the picture as a 24-bit BMP file.
  bool save(const std::filesystem::path& file) const;

 private:
  LONG left_;
  LONG top_;
  int width_;
  int height_;
  std::vector<RGBQUAD> pixels_;  // top row first
};

}  // namespace hoplark::e2e
