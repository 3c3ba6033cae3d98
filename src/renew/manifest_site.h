#pragma once

#include <string>
#include <string_view>

namespace hoplark::renew {

// Beside each major version's notes (BASE/hlk/update/vMAJOR.rtf) the site
// holds its manifest, vMAJOR.txt, and the manifest's signature, vMAJOR.sig.
std::string ManifestAddress(std::string_view websiteBase, unsigned major);
std::string SignatureAddress(std::string_view websiteBase, unsigned major);

}  // namespace hoplark::renew
