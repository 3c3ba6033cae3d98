#pragma once

#include "platform/global_atoms.h"
#include "platform/win32/toolkit/wide_text.h"
#include "platform/win32/toolkit/windows_api.h"

namespace hoplark::platform::win32 {

class Win32GlobalAtoms final : public GlobalAtoms {
 public:
  std::uint16_t add(std::string_view name) override { return GlobalAddAtomW(Widen(name).c_str()); }
  void remove(std::uint16_t atom) override { GlobalDeleteAtom(atom); }
};

}  // namespace hoplark::platform::win32
