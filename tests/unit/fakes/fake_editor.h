#pragma once

#include "editor/hotkey_editor.h"
#include "fakes/call_log.h"
#include "fakes/fake_desktop.h"
#include "fakes/fake_effects.h"
#include "fakes/fake_hotkey_editor_view.h"
#include "fakes/fake_profile.h"

namespace hoplark::fakes {

// Everything the hotkey editor depends on, faked, with one disk and one log.
struct FakeEditor {
  CallLog log;
  FakeEffects effects{log};
  FakeHotkeyEditorView view{log};
  FakeProfile profile{effects.disk};
  FakeMessageBoxes boxes;

  editor::HotkeyEditorPorts ports() { return {view, profile, boxes, effects.ports()}; }
};

}  // namespace hoplark::fakes
