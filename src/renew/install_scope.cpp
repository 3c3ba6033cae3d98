#include "renew/install_scope.h"

#include "text/lower_case.h"

namespace hoplark::renew {

namespace {

std::string ComparableFolder(std::string_view folder) {
  std::string comparable = text::ToLowerCase(folder);
  for (char& c : comparable) {
    if (c == '/') c = '\\';
  }
  while (!comparable.empty() && comparable.back() == '\\') comparable.pop_back();
  return comparable;
}

bool IsSameFolder(std::string_view updaterFolder, const std::optional<std::string>& recorded) {
  if (!recorded) return false;
  const auto own = ComparableFolder(updaterFolder);
  return !own.empty() && own == ComparableFolder(*recorded);
}

}  // namespace

InstallScope ScopeOfFolder(std::string_view updaterFolder, const std::optional<std::string>& machineFolder,
                           const std::optional<std::string>& userFolder) {
  if (IsSameFolder(updaterFolder, machineFolder)) return InstallScope::Machine;
  if (IsSameFolder(updaterFolder, userFolder)) return InstallScope::User;
  return InstallScope::Portable;
}

std::string_view SetupArguments(InstallScope scope) {
  return scope == InstallScope::Machine ? "/S /AllUsers" : "/S /CurrentUser";
}

}  // namespace hoplark::renew
