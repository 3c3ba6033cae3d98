#include "platform/win32/services/shared_folder_security.h"

#include <sddl.h>

namespace hoplark::platform::win32 {

SharedFolderSecurity::SharedFolderSecurity() {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (ConvertStringSecurityDescriptorToSecurityDescriptorW(kSharedFolderRights, SDDL_REVISION_1, &descriptor,
                                                           nullptr)) {
    descriptor_.reset(descriptor);
  }
  attributes_.nLength = sizeof attributes_;
  attributes_.lpSecurityDescriptor = descriptor_.get();
  attributes_.bInheritHandle = FALSE;
}

}  // namespace hoplark::platform::win32
