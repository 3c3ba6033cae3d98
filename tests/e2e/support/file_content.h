#pragma once

#include <filesystem>
#include <string>

// A file's whole content, written and read as bytes.
namespace hoplark::e2e {

// Makes the folders above `file` as needed.
void WriteFile(const std::filesystem::path& file, const std::string& content);
// Empty when the file cannot be read.
std::string ReadFile(const std::filesystem::path& file);

}  // namespace hoplark::e2e
