#pragma once

#include <windows.h>

#include "support/setup_program.h"

// Another program the user works in: Wine's notepad, with its window in the
// foreground while the test wants it there.
namespace hoplark::e2e {

class OtherProgram {
 public:
  // Starts notepad and waits for its window.
  OtherProgram();
  // Ends it with this object, whatever state it is in.
  OtherProgram(const OtherProgram&) = delete;
  OtherProgram& operator=(const OtherProgram&) = delete;

  HWND window() const { return window_; }
  // Activates its window as a click on it would; true once it is the
  // foreground window.
  bool bringToForeground();

 private:
  StartedProgram process_;
  HWND window_ = nullptr;
};

}  // namespace hoplark::e2e
