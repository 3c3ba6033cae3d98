#pragma once

#include <string>
#include <string_view>

namespace hoplark::launcher {

// Turns the clipboard text (already stripped of spaces at both ends) into the
// web address to open:
//  - a text that begins with "http://" or "https://" (any letter case) is used
//    unchanged;
//  - a text without "@" gets "http://" in front;
//  - an e-mail address of a known mail provider leads to the user's home page
//    on the provider's member site;
//  - any other e-mail address leads to "http://www." and its domain in lower
//    case.
// Whatever the text, the result begins with "http://" or "https://".
std::string AddressFromText(std::string_view text);

}  // namespace hoplark::launcher
