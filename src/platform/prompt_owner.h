#pragma once

#include "platform/port_interface.h"

namespace hoplark::platform {

// A window of the program's own, never seen and with no taskbar button, made
// to own the questions and the consent prompt of a step that can run before
// any other window of the program exists. Windows brings a consent prompt to
// the front only when its owner belongs to the foreground program; without
// one it only flashes on the taskbar.
class PromptOwner : public PortInterface {
 public:
  // Makes the window and gives it the foreground, if it is not there yet.
  virtual void make() = 0;
  // Destroys it, if it is there.
  virtual void dismiss() = 0;

 protected:
  ~PromptOwner() = default;
};

// The owner window for the length of a scope.
class PromptOwnerScope {
 public:
  explicit PromptOwnerScope(PromptOwner& owner) : owner_(owner) { owner_.make(); }
  ~PromptOwnerScope() { owner_.dismiss(); }
  PromptOwnerScope(const PromptOwnerScope&) = delete;
  PromptOwnerScope& operator=(const PromptOwnerScope&) = delete;

 private:
  PromptOwner& owner_;
};

}  // namespace hoplark::platform
