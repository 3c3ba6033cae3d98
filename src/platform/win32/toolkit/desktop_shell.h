#pragma once

#include <string>

#include "platform/win32/toolkit/com_handles.h"
#include "platform/win32/toolkit/windows_api.h"

#include <shldisp.h>

namespace hoplark::platform::win32 {

// The desktop shell's own IShellDispatch2, reached through the desktop's
// shell view: ShellWindows -> the desktop's browser -> its active shell view
// -> the view's background object (IShellFolderViewDual) -> its Application.
// A program that this object starts runs as the signed-in user, with the
// shell's own (unelevated) rights. Null when there is no desktop shell.
// Needs COM on the calling thread.
UniqueCom<IShellDispatch2> DesktopShellDispatch();

enum class ShellStart { Started, NoDesktopShell, Refused };

// Opens `program` with `arguments` (its own folder as the working folder)
// through the desktop shell.
ShellStart OpenThroughDesktopShell(const std::wstring& program, const std::wstring& arguments = L"");

}  // namespace hoplark::platform::win32
