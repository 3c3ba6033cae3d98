#include "editor/hotkey_editor_colours.h"

#include "editor/hotkey_editor_design.h"

namespace hoplark::editor {
namespace {

using platform::SchemeColour;
using platform::SystemColour;

constexpr SchemeColour Design(const Rgb& colour) { return SchemeColour::Design(colour.red, colour.green, colour.blue); }
constexpr SchemeColour System(SystemColour colour) { return SchemeColour::System(colour); }

}  // namespace

EditorColours ChooseEditorColours(bool highContrast) {
  if (!highContrast) {
    const SchemeColour black = SchemeColour::Design(0, 0, 0);
    return {Design(kEditorBackground), Design(kDescriptionColour), Design(kModifierTextColour),
            Design(kKeyLabelColour),   black,                      Design(kEditorBackground),
            black,                     Design(kEditorBackground), black};
  }
  return {System(SystemColour::Window),     System(SystemColour::WindowText), System(SystemColour::WindowText),
          System(SystemColour::WindowText), System(SystemColour::WindowText), System(SystemColour::ButtonFace),
          System(SystemColour::ButtonText), System(SystemColour::Highlight),  System(SystemColour::HighlightText)};
}

}  // namespace hoplark::editor
