#pragma once

#include <string>
#include <string_view>

namespace hoplark::renew {

// The updater's parameter string from its whole command line (UTF-8): all
// that follows the program's name and the blanks after it, exactly as the
// shell passed it. The program's name ends at its closing quote when it
// begins with one, otherwise at the first blank, as Windows reads it. Blanks
// at the end are kept: the parameter string's own check refuses them.
std::string ParametersFromCommandLine(std::string_view commandLine);

}  // namespace hoplark::renew
