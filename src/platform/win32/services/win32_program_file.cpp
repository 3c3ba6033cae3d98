#include "platform/win32/services/win32_program_file.h"

#include "platform/win32/toolkit/wide_text.h"
#include "platform/win32/services/win32_running_program.h"

namespace hoplark::platform::win32 {

std::string Win32ProgramFile::fileName() {
  const std::wstring path = ProgramFilePath();
  return Narrow(path.substr(path.find_last_of(L'\\') + 1));
}

}  // namespace hoplark::platform::win32
