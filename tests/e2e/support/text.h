#pragma once

#include <string>
#include <string_view>

namespace hoplark::e2e {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);

}  // namespace hoplark::e2e
