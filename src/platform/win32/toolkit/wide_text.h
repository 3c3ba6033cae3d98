#pragma once

#include <string>
#include <string_view>

namespace hoplark::platform::win32 {

// The program's UTF-8 texts as the W functions take them, and back.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);

}  // namespace hoplark::platform::win32
