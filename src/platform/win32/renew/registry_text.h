#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/win32/toolkit/windows_api.h"

namespace hoplark::platform::win32 {

// A REG_SZ value, read in the 64-bit view of the registry; nothing when the
// key or the value is missing, of another type, or unreadable.
std::optional<std::wstring> ReadRegistryText(HKEY root, const wchar_t* key, const wchar_t* name);

// A REG_QWORD value, in the 64-bit view; nothing when missing or of another type.
std::optional<std::uint64_t> ReadRegistryNumber(HKEY root, const wchar_t* key, const wchar_t* name);
// Writes a REG_QWORD value, making the key when needed; false when refused.
bool WriteRegistryNumber(HKEY root, const wchar_t* key, const wchar_t* name, std::uint64_t value);

}  // namespace hoplark::platform::win32
