#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

// What a screen reader learns of a window through Active Accessibility.
namespace hoplark::e2e {

struct AccessibleChild {
  std::wstring name;
  long role;
  bool checked;  // a radio button's state: the key is down
  RECT screenBounds;
};

// The simple children of the window's client object (the key buttons of a
// key-button group), in order; nothing when the object cannot be had.
std::optional<std::vector<AccessibleChild>> AccessibleChildrenOf(HWND window);

}  // namespace hoplark::e2e
