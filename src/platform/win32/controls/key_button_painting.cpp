#include "platform/win32/controls/key_button_painting.h"

namespace hoplark::platform::win32 {
namespace {

// The focus rectangle sits inside the 2-pixel 3-D edge with a pixel to spare.
constexpr int kFocusInset = 3;

}  // namespace

void PaintKeyButton(HDC dc, const RECT& bounds, const KeyButtonLook& look) {
  RECT r = bounds;
  FillRect(dc, &r, look.face);
  // DrawEdge takes the system's 3-D colours for the edges only; the face is
  // the owner's choice.
  DrawEdge(dc, &r, look.sunken ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  if (look.focusCue) {
    InflateRect(&r, -kFocusInset, -kFocusInset);
    if (!IsRectEmpty(&r)) {
      // DrawFocusRect draws by XOR over the text colours: the ink on the
      // face shows.
      SetTextColor(dc, look.ink);
      SetBkColor(dc, look.faceColour);
      DrawFocusRect(dc, &r);
    }
  }
}

}  // namespace hoplark::platform::win32
