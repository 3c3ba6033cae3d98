#include "renew/manifest_site.h"

namespace hoplark::renew {

namespace {

std::string UpdateFile(std::string_view websiteBase, unsigned major, std::string_view extension) {
  return std::string(websiteBase) + "/hlk/update/v" + std::to_string(major) + std::string(extension);
}

}  // namespace

std::string ManifestAddress(std::string_view websiteBase, unsigned major) {
  return UpdateFile(websiteBase, major, ".txt");
}

std::string SignatureAddress(std::string_view websiteBase, unsigned major) {
  return UpdateFile(websiteBase, major, ".sig");
}

}  // namespace hoplark::renew
