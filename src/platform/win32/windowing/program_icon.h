#pragma once

#include <memory>
#include <type_traits>

#include "platform/win32/toolkit/windows_api.h"

// The program's icon (resource IDI_HOPLARK) at an exact size, for places
// that must not have the system shrink a larger image: the tray.
namespace hoplark::platform::win32 {

struct IconDestroyer {
  void operator()(HICON icon) const {
    if (icon) DestroyIcon(icon);
  }
};
using UniqueIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDestroyer>;

// The width and height, in pixels, of a small icon (the notification
// area's, a title bar's) at `dpi`.
int SmallIconSize(UINT dpi);

// The program's icon from `module` at `pixels` square: the icon file's own
// image of that size where it has one, never the shared large image. Empty
// when the module has no such icon.
UniqueIcon LoadProgramIcon(HMODULE module, int pixels);

}  // namespace hoplark::platform::win32
