#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "platform/win32/toolkit/windows_api.h"

// Moving between key buttons by their places alone: buttons whose top edges
// are equal form a row, whatever their order in the list.
namespace hoplark::platform::win32 {

enum class KeyDirection { Left, Right, Up, Down };

// The button next to `from` in `direction`: Left and Right the nearest one in
// the same row; Up and Down the button of the nearest row above or below
// whose centre is closest to the centre of `from` (the left one on a tie).
// Nothing at the edge of the group.
std::optional<std::size_t> NeighbourButton(std::span<const RECT> buttons, std::size_t from,
                                           KeyDirection direction);

// The button that contains `point`. Where buttons overlap (the editor's keys
// do, by a pixel) it is the later one, which is drawn on top.
std::optional<std::size_t> ButtonAt(std::span<const RECT> buttons, POINT point);

}  // namespace hoplark::platform::win32
