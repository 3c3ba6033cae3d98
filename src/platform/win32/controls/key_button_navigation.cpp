#include "platform/win32/controls/key_button_navigation.h"

#include <cstdlib>

namespace hoplark::platform::win32 {
namespace {

long CentreX(const RECT& r) { return (r.left + r.right) / 2; }

std::optional<std::size_t> NeighbourInRow(std::span<const RECT> buttons, std::size_t from, bool toTheRight) {
  const RECT& start = buttons[from];
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const RECT& candidate = buttons[i];
    if (i == from || candidate.top != start.top) continue;
    const bool onThatSide = toTheRight ? candidate.left > start.left : candidate.left < start.left;
    if (!onThatSide) continue;
    const bool closer = !best || (toTheRight ? candidate.left < buttons[*best].left
                                             : candidate.left > buttons[*best].left);
    if (closer) best = i;
  }
  return best;
}

std::optional<std::size_t> NeighbourInNextRow(std::span<const RECT> buttons, std::size_t from, bool downwards) {
  const RECT& start = buttons[from];
  // The top edge of the nearest row in that direction.
  std::optional<long> rowTop;
  for (const RECT& candidate : buttons) {
    const bool onThatSide = downwards ? candidate.top > start.top : candidate.top < start.top;
    if (!onThatSide) continue;
    if (!rowTop || (downwards ? candidate.top < *rowTop : candidate.top > *rowTop)) rowTop = candidate.top;
  }
  if (!rowTop) return std::nullopt;

  std::optional<std::size_t> best;
  long bestDistance = 0;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (buttons[i].top != *rowTop) continue;
    const long distance = std::labs(CentreX(buttons[i]) - CentreX(start));
    const bool closer = !best || distance < bestDistance ||
                        (distance == bestDistance && buttons[i].left < buttons[*best].left);
    if (closer) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace

std::optional<std::size_t> NeighbourButton(std::span<const RECT> buttons, std::size_t from,
                                           KeyDirection direction) {
  if (from >= buttons.size()) return std::nullopt;
  switch (direction) {
    case KeyDirection::Left:
      return NeighbourInRow(buttons, from, false);
    case KeyDirection::Right:
      return NeighbourInRow(buttons, from, true);
    case KeyDirection::Up:
      return NeighbourInNextRow(buttons, from, false);
    case KeyDirection::Down:
      return NeighbourInNextRow(buttons, from, true);
  }
  return std::nullopt;
}

std::optional<std::size_t> ButtonAt(std::span<const RECT> buttons, POINT point) {
  for (std::size_t i = buttons.size(); i-- > 0;) {
    if (PtInRect(&buttons[i], point)) return i;
  }
  return std::nullopt;
}

}  // namespace hoplark::platform::win32
