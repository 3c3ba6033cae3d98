#pragma once

#include <filesystem>

namespace hoplark::e2e {

// The folder under which the tests lay out programs and stubs.
inline std::filesystem::path TestRoot() { return L"C:\\HoplarkTest"; }

}  // namespace hoplark::e2e
