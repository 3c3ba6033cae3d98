#pragma once

#include "platform/scheme_colour.h"

namespace hoplark::editor {

// What the editor paints itself, and in which colour.
struct EditorColours {
  platform::SchemeColour background;    // the window, Frame1 and Frame3D1
  platform::SchemeColour description;   // Label2(48)
  platform::SchemeColour modifierText;  // ChkAlt, ChkCtrl, ChkShift, ChkWinKey
  platform::SchemeColour keyLabel;      // Label2(0 to 47)
  platform::SchemeColour frameCaption;  // Frame3D1's caption
  platform::SchemeColour keyFace;       // a key button that is up
  platform::SchemeColour keyInk;        // the focus rectangle on it
  platform::SchemeColour downKeyFace;   // the key button that is down
  platform::SchemeColour downKeyInk;    // the focus rectangle on it
};

// The design's colours; in high contrast the system's, with the key that is
// down filled in the highlight colour, so that it shows by more than its
// sunken edges. (The check boxes and buttons draw their own disabled state
// in the system's grey text.)
EditorColours ChooseEditorColours(bool highContrast);

}  // namespace hoplark::editor
