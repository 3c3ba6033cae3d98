#include "platform/win32/controls/three_d_frame.h"

#include "platform/win32/toolkit/gdi_handles.h"

namespace hoplark::platform::win32 {

void PaintThreeDFrame(HDC dc, const RECT& bounds, std::wstring_view caption, HFONT font, COLORREF background,
                      COLORREF captionColour, int captionIndent) {
  const SelectionScope selectedFont(dc, font);
  const int length = static_cast<int>(caption.size());
  SIZE text{};
  if (length > 0) GetTextExtentPoint32W(dc, caption.data(), length, &text);
  RECT edge = bounds;
  edge.top += text.cy / 2;
  DrawEdge(dc, &edge, EDGE_ETCHED, BF_RECT);
  if (length == 0) return;
  const RECT captionArea{bounds.left + captionIndent, bounds.top, bounds.left + captionIndent + text.cx,
                         bounds.top + text.cy};
  SetBkColor(dc, background);
  SetTextColor(dc, captionColour);
  ExtTextOutW(dc, captionArea.left, captionArea.top, ETO_OPAQUE | ETO_CLIPPED, &captionArea, caption.data(),
              static_cast<UINT>(length), nullptr);
}

}  // namespace hoplark::platform::win32
